// The page's start, run just before quenvard.js (a file, not an inline script, so that the
// page's Content-Security-Policy allows no inline code).
// The font sets are fetched and unpacked while the page's script loads and runs (a Blob's
// stream would go through the browser's process and take several times as long).
var qvFontArchive = fetch('quenvard-fonts.gz', { credentials: 'same-origin' }).then((response) => {
  if (!response.ok) throw new Error('quenvard-fonts.gz: ' + response.status);
  return new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
});
// The program's code is fetched and compiled meanwhile too (the page's script hands it to the
// runtime). A server that does not call it application/wasm gets it compiled from its bytes.
var qvProgram = fetch('quenvard.wasm', { credentials: 'same-origin' }).then((response) => {
  if (!response.ok) throw new Error('quenvard.wasm: ' + response.status);
  const bytes = response.clone();
  return WebAssembly.compileStreaming(response)
    .catch(() => bytes.arrayBuffer().then((data) => WebAssembly.compile(data)));
});
// ?seed=N fixes the random numbers; ?args=/0 and ?args=--recover pass the editor's own
// switches. --recover holds for this start only: a reload starts as usual.
var Module = { arguments: [] };
(function () {
  const query = new URLSearchParams(location.search);
  if (query.has('seed')) Module.arguments.push('--seed', query.get('seed'));
  for (const arg of query.getAll('args')) Module.arguments.push(arg);
  if (query.getAll('args').includes('--recover')) {
    const rest = query.getAll('args').filter((arg) => arg !== '--recover');
    query.delete('args');
    for (const arg of rest) query.append('args', arg);
    const search = query.toString();
    history.replaceState(null, '', location.pathname + (search ? '?' + search : ''));
  }
  document.getElementById('recover').addEventListener('click', () => {
    query.append('args', '--recover');
    location.search = query.toString();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());
})();
