// After one visit the page opens and plays without its server: its service worker keeps every
// file of the page and of its site. Browsers give service workers only to pages served over a
// secure connection (or from this machine), never to a page opened from disk.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('The page will not play offline:', error);
    });
  });
}
