// The compiled program's runtime, in whose scope the page's script runs: its objects exist
// only once the runtime's own code has run, so each is read when used.
/* global FS, PATH, IDBFS */
export const runtime = {
  get FS() {
    return FS;
  },
  get PATH() {
    return PATH;
  },
  get IDBFS() {
    return IDBFS;
  },
};
