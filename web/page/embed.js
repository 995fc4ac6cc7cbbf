// The page in another site's frame (?embed): the screen with the controls of its run (the
// speed, pause, the end's), no header, and a link to the full page, which has the rest.
export function showEmbedded({ fullPage }) {
  document.body.dataset.embed = 'true';
  const url = new URL(location.href);
  url.searchParams.delete('embed');
  fullPage.href = url.href;
  fullPage.hidden = false;
}
