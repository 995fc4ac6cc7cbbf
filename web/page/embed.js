// The page in another site's frame (?embed): the screen with the controls of its run (the
// speed, pause, full screen where the frame allows it, the end's), no header, and a link to the
// full page, which has the rest.
export function showEmbedded({ fullPage, fullScreen }) {
  document.body.dataset.embed = 'true';
  fullPage.before(fullScreen);  // out of the header, which the frame has no room for
  const url = new URL(location.href);
  const query = url.search.slice(1).split('&')
      .filter((part) => part && decodeURIComponent(part.split('=')[0]) !== 'embed');
  url.search = query.length ? `?${query.join('&')}` : '';  // the rest as it was written
  fullPage.href = url.href;
  fullPage.hidden = false;
}
