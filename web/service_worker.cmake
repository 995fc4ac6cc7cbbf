# Writes the service worker (OUTPUT) from its template (TEMPLATE) with the site's files (FILES,
# relative to SITE) and a fingerprint of their contents, so that every new build of any file
# is a new worker. Run with cmake -P.
set(fingerprints "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND fingerprints "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 FINGERPRINT "${fingerprints}")
string(SUBSTRING ${FINGERPRINT} 0 16 FINGERPRINT)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# Newer than the files it lists even when it comes out the same (configure_file keeps an
# unchanged file's time), so that the build does not write it again and again.
file(TOUCH_NOCREATE ${OUTPUT})
