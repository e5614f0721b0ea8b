// Runs `setUp` once the page's elements are there: the page's script may run before the rest
// of the page is read.
export function whenReady(setUp) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
  else setUp();
}
