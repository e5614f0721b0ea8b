// Bytes handed to the browser as a download: the files panel's, the storage banner's and the
// batch panel's.
export function saveDownload(name, data, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([data], { type: type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
