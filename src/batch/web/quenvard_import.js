// The page's picture import, in a worker of its own: the browser's decoders and the batch
// module's placement run here, so that the editor's thread never waits for a large picture.
// The page checks the picture's header first (its size, its frames) and sends one import at a
// time: { name, bytes, format, width, height, fields, base }, width and height those of a still
// picture. The answer is { store, report, pixels } or { error }, the tool's line.
import { mimeTypes, pointersFor } from './batch_calls.js';

importScripts('quenvard_batch.js');

const rgbaBytes = 4;
const animated = ['GIF', 'WebP'];
const bitmapOptions = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
// A JPEG has no alpha: left as decoded, it is not copied to be unpremultiplied.
const opaqueOptions = { colorSpaceConversion: 'none' };

class Refusal extends Error {}
const cannotDecode = (name) => new Refusal(`quenvard-tool: ${name}: cannot be decoded`);

let batch = null;
const loading = QuenvardBatch({ rows: rows }).then((m) => (batch = m));

async function callWaiting(name, args) {
  const m = batch, pointers = [];
  let status;
  try {
    const values = pointersFor(m, args, pointers);
    status = await m.ccall('qvb_' + name, 'number', values.map(() => 'number'), values,
                           { async: true });
  } finally {
    pointers.forEach((pointer) => m._free(pointer));
  }
  const text = m.UTF8ToString(m._qvb_text());
  if (status !== 0) throw new Refusal(text);
  const pointer = m._qvb_bytes(), numbers = [];
  for (let i = 0; i < m._qvb_count(); ++i) numbers.push(m._qvb_number(i));
  return { bytes: m.HEAPU8.slice(pointer, pointer + m._qvb_size()), text: text, numbers: numbers };
}

// The picture's frames, each decoded when it is first read and copied out as RGBA, whose rows
// are then read a strip at a time: an animation is never held whole, and a frame is converted
// once, not once a strip.
async function openPicture(name, bytes, format, width, height) {
  const type = mimeTypes[format];
  const blob = new Blob([bytes], { type: type });
  if (!animated.includes(format) || !self.ImageDecoder)
    return { width: width, height: height, pages: 1, blob: blob, opaque: format === 'JPEG',
             close() {} };
  let decoder;
  try {
    decoder = new ImageDecoder({ data: bytes, type: type });
    await decoder.tracks.ready;
    await decoder.completed;
    const first = (await decoder.decode({ frameIndex: 0 })).image;
    const w = first.displayWidth, h = first.displayHeight;
    const rgba = new Uint8Array(w * h * rgbaBytes);
    let page = -1;
    const picture = {
      width: w, height: h, pages: decoder.tracks.selectedTrack.frameCount, blob: blob,
      // Page n's pixels, RGBA, a row after the other.
      async frame(n) {
        if (page !== n) {
          const image = n === 0 && page < 0 ? first : (await decoder.decode({ frameIndex: n })).image;
          try {
            await image.copyTo(rgba, { format: 'RGBA' });
          } finally {
            image.close();
          }
          page = n;
        }
        return rgba;
      },
      close() {
        if (page < 0) first.close();
        decoder.close();
      },
    };
    return picture;
  } catch (e) {
    if (decoder) decoder.close();
    throw cannotDecode(name);
  }
}

// Whole frames for the program to read a strip of rows at a time. A still picture is decoded
// a band of rows at a time (the browser gives the same pixels for a part as for the whole).
const bandBytes = 48 << 20;
let streamed = null;
function streamFrames(name, picture) {
  const rowBytes = picture.width * rgbaBytes;
  const bands = Math.ceil(rowBytes * picture.height / bandBytes);
  const canvas = new OffscreenCanvas(picture.width, 16);
  streamed = { name: name, picture: picture, width: picture.width,
               bandRows: Math.ceil(picture.height / bands), band: null,
               context: canvas.getContext('2d', { willReadFrequently: true }), failed: false };
}

// The band of a still picture that holds rows y .. y + count - 1.
async function bandFor(y, count) {
  const s = streamed, p = s.picture;
  if (s.band && y >= s.band.top && y + count <= s.band.top + s.band.bitmap.height)
    return s.band;
  closeBand(s.band);
  s.band = null;
  const top = y, height = Math.min(Math.max(s.bandRows, count), p.height - top);
  const bitmap = await createImageBitmap(p.blob, 0, top, p.width, height,
                                         p.opaque ? opaqueOptions : bitmapOptions);
  // An opaque band's rows are copied straight into the program's memory: the same pixels
  // as a canvas gives, without its two copies. (With alpha the canvas's pixels stay:
  // they pass through its premultiplied form.)
  const frame = p.opaque && typeof VideoFrame === 'function'
                    ? new VideoFrame(bitmap, { timestamp: 0 }) : null;
  s.band = { top: top, bitmap: bitmap, frame: frame };
  return s.band;
}

// Rows y.. of a page into the batch module's memory at `into`. A failure cannot cross the
// program: the rows are left black and the import is refused after it.
async function rows(page, y, count, into) {
  const s = streamed, c = s.context;
  const bytes = s.width * count * rgbaBytes;
  try {
    if (s.picture.frame) {
      const rowBytes = s.width * rgbaBytes;
      batch.HEAPU8.set((await s.picture.frame(page)).subarray(y * rowBytes, (y + count) * rowBytes), into);
      return;
    }
    const band = await bandFor(y, count);
    if (band.frame) {
      const rect = { x: 0, y: y - band.top, width: s.width, height: count };
      await band.frame.copyTo(batch.HEAPU8.subarray(into, into + bytes),
                              { rect: rect, format: 'RGBA' });
      return;
    }
    if (c.canvas.height < count) c.canvas.height = count;
    c.clearRect(0, 0, s.width, count);
    c.drawImage(band.bitmap, 0, y - band.top, s.width, count, 0, 0, s.width, count);
    batch.HEAPU8.set(c.getImageData(0, 0, s.width, count).data, into);
  } catch (e) {
    s.failed = true;
    batch.HEAPU8.fill(0, into, into + bytes);
  }
}

function closeBand(band) {
  if (!band) return;
  if (band.frame) band.frame.close();
  band.bitmap.close();
}

// The pixels the import reads of each page: its top-left needed.width x needed.height.
async function pixelsOf(name, picture, needed) {
  const width = needed.width, height = needed.height;
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const pageBytes = width * height * rgbaBytes;
  const out = new Uint8Array(pageBytes * needed.pages);
  for (let page = 0; page < needed.pages; ++page) {
    context.clearRect(0, 0, width, height);
    try {
      if (picture.frame) {
        const frame = new ImageData(new Uint8ClampedArray((await picture.frame(page)).buffer),
                                    picture.width, picture.height);
        context.putImageData(frame, 0, 0);
      } else {
        const bitmap = await createImageBitmap(picture.blob, 0, 0, width, height, bitmapOptions);
        context.drawImage(bitmap, 0, 0);
        bitmap.close();
      }
    } catch (e) {
      throw cannotDecode(name);
    }
    out.set(context.getImageData(0, 0, width, height).data, page * pageBytes);
  }
  return out;
}

async function importPicture(job) {
  await loading;
  const { name, format, fields, base } = job;
  const picture = await openPicture(name, job.bytes, format, job.width, job.height);
  try {
    const need = (await callWaiting('import_needs', [format, picture.width, picture.height,
                                                     picture.pages, fields])).numbers;
    const needed = { whole: need[0] === 1, width: need[1], height: need[2], pages: need[3] };
    let pixels = null;
    if (needed.whole) streamFrames(name, picture);
    else pixels = await pixelsOf(name, picture, needed);
    const done = await callWaiting('import_pixels', [
      name, format, picture.width, picture.height, picture.pages, fields, pixels, needed.width,
      needed.height, needed.pages, base]);
    if (streamed && streamed.failed) throw cannotDecode(name);
    return { store: done.bytes, report: done.text,
             pixels: pixels && Object.assign({ rgba: pixels }, needed) };
  } finally {
    if (streamed) closeBand(streamed.band);
    streamed = null;
    picture.close();
  }
}

onmessage = async (event) => {
  try {
    postMessage(await importPicture(event.data));
  } catch (e) {
    // Anything but a refusal may have left the batch module broken: the page starts another.
    const refused = e instanceof Refusal;
    postMessage({ error: refused ? e.message : `quenvard-tool: ${event.data.name}: ${e}`,
                  broken: !refused });
  }
};
