// Figures for the browser test; `idle` is true while the editor waits with no key queued.
export const stats = {
  folderStartMs: -1, folderReadyMs: -1, firstFrameMs: -1, presents: 0, keyToFrameMs: [],
  ended: false, idle: false,
};
