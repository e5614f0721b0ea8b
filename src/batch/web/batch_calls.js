// What the page and its import worker share to call a batch module: the picture formats'
// MIME types and the arguments as the module's memory takes them.

export const mimeTypes = {
  PNG: 'image/png', JPEG: 'image/jpeg', GIF: 'image/gif', WebP: 'image/webp', BMP: 'image/bmp',
  SVG: 'image/svg+xml', AVIF: 'image/avif', TIFF: 'image/tiff',
};

// Arguments: strings, byte arrays, arrays of whole numbers, numbers, null (a null pointer).
// Each copy made in the module's memory is added to `pointers`, for the caller to free.
export function pointersFor(m, args, pointers) {
  return args.map((arg) => {
    if (typeof arg === 'number') return arg;
    if (arg === null || arg === undefined) return 0;
    let bytes = arg;
    if (typeof arg === 'string') bytes = new TextEncoder().encode(arg + '\0');
    else if (Array.isArray(arg)) bytes = new Uint8Array(Int32Array.from(arg).buffer);
    const pointer = m._malloc(Math.max(1, bytes.length));
    m.HEAPU8.set(bytes, pointer);
    pointers.push(pointer);
    return pointer;
  });
}
