// Figures the page's modules share with each other and with the program.
// The page's folder in the program's file system, kept in the browser's storage, and the
// folder of the user's files inside it.
export const folderRoot = '/quenvard';
export const filesFolder = `${folderRoot}/files`;
// The program's screen, in pixels.
export const screenWidth = 640, screenHeight = 480;
