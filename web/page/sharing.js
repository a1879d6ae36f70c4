// Handing the page on: shown in another page's frame (embed=1 in the address), framed by
// the snippet the help offers, saved as the one file it is, and, where it is served,
// installable with the manifest and the service worker beside it.
const Sharing = (() => {
  const ownTitle = document.title;

  // What the module says of the page in a frame: whether it is in one, its title there,
  // the figure in a full page and the snippet that frames the figure.
  function embedding(embedded, title, fullPage, snippet) {
    document.documentElement.classList.toggle('embedded', embedded);
    document.title = title || ownTitle;
    $('open-full').href = fullPage;
    $('embed-snippet').value = snippet;
  }

  // The snippet to the clipboard where the browser lets the page write it; selected in any
  // case, for the user's own copy where it does not.
  async function copySnippet() {
    const field = $('embed-snippet');
    field.select();
    try {
      await navigator.clipboard.writeText(field.value);
      $('copy-done').textContent = 'Copied.';
    } catch {
      $('copy-done').textContent = 'Selected: copy it with Ctrl+C.';
    }
  }
  $('copy-snippet').addEventListener('click', copySnippet);

  // The page's own text, as it came: the build wrote into the page its markup with a hole
  // (U+0000) for the text of each script and style, which the document keeps exactly,
  // and one (U+0001) for the icon, which the icon's link keeps.
  function ownText() {
    const markup = JSON.parse($('page-source').textContent).split('\u0000');
    const texts = [...document.querySelectorAll('script, style')].map((e) => e.textContent);
    const iconLink = document.querySelector('link[rel="icon"]').getAttribute('href');
    const icon = iconLink.slice(iconLink.indexOf(',') + 1);
    return markup.map((part, i) => part.replaceAll('\u0001', icon) + (texts[i] ?? '')).join('');
  }
  $('save-page').addEventListener('click', () =>
    TeachingView.save('gridwell.html', 'text/html', ownText()));

  // Served, the page is installable and caches itself; opened from a file it needs
  // neither, and the files are not there.
  if (location.protocol === 'http:' || location.protocol === 'https:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    // A browser that keeps no worker here (a private window, a frame it isolates) just
    // does without.
    navigator.serviceWorker?.register('service-worker.js').catch(() => {});
  }

  return { embedding };
})();
