import { expect, test } from '@playwright/test';
import { realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pieceSpanningPng } from '../../ui/io/pieceSpanningPng';
import { hostPieceBytes } from '../../ui/shell/filePieces';
import { droppedPicturesFolder, dropFiles } from './droppedPictures';
import { fileRoads, recordFileRoads } from './fileRoads';
import { exposeRootObjects } from './rootObjects';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { answerOpenDialog, clickDialogButton, clickMenuRow } from './windowInput';

const [width, height] = [6, 5];
/** Opaque, half-clear and all but clear colours, which a canvas round trip would change. */
const colors = [
  [200, 40, 40, 255],
  [20, 60, 220, 128],
  [10, 200, 30, 1],
  [255, 255, 255, 255],
];
const picture = Uint8Array.from(Array.from({ length: width * height }, (_, pixel) => colors[(pixel + Math.floor(pixel / width)) % colors.length]).flat());

const importDialogText = (editor: WebDriverSession) =>
  editor.run<string | null>(`return document.querySelector('[role=dialog][aria-label="Import Image"]')?.textContent ?? null;`);

/** The pieces a file of `size` bytes is read in. */
function pieceLengths(size: number): number[] {
  const whole = Math.floor(size / hostPieceBytes);
  return [...Array<number>(whole).fill(hostPieceBytes), size - whole * hostPieceBytes];
}

/** The ways a picture reaches the import dialog: dropped on the window, or picked with File ▸ Import Image…. */
const roads = [
  {
    name: 'dropped on the window',
    folder: droppedPicturesFolder,
    grant: 'dropped_file_read_url',
    start: dropFiles,
  },
  {
    name: 'picked with File ▸ Import Image…',
    folder: () => realpathSync(scratchFolder()),
    grant: 'file_read_url',
    async start(editor: WebDriverSession, path: string) {
      await clickMenuRow(editor, 'File', 'Import Image');
      answerOpenDialog(path);
    },
  },
];

for (const road of roads) {
  test(`a picture of several pieces ${road.name} is read by the web process itself, reaches the import dialog and comes in with its exact colours`, async () => {
    const editor = await WebDriverSession.start();
    const folder = road.folder(editor);
    try {
      await exposeRootObjects(editor);
      await recordFileRoads(editor);
      const file = pieceSpanningPng(picture, width, height, 2 * hostPieceBytes + 4000);
      const path = join(folder, 'tiles.png');
      writeFileSync(path, file);

      await road.start(editor, path);
      const dialog = await until(() => importDialogText(editor), (text) => text !== null, 600);
      expect(dialog).toContain(`${width} × ${height}`);
      const roadsTaken = await fileRoads(editor);
      const reads = ['read_dropped_file', 'dropped_file_read_url', 'file_read_url', 'plugin:fs|read_file'];
      expect(roadsTaken.commands.filter((cmd) => reads.includes(cmd))).toEqual([road.grant]);
      expect(roadsTaken.processReads).toEqual(pieceLengths(file.length));

      await clickDialogButton(editor, 'Import Image', 'Import');
      expect(await until(() => importDialogText(editor), (text) => text === null)).toBeNull();
      const canvas = await editor.run<{ width: number; height: number; rgba: number[] }>(
        `const { editor } = window.__root;
         return { ...editor.canvasSize, rgba: Array.from(editor.exportPngPixels()) };`,
      );
      // The picture comes in as a layer centred on the canvas, over nothing.
      const [left, top] = [Math.floor((canvas.width - width) / 2), Math.floor((canvas.height - height) / 2)];
      const shown = Array.from({ length: height }, (_, y) => canvas.rgba.slice(((top + y) * canvas.width + left) * 4, ((top + y) * canvas.width + left + width) * 4)).flat();
      expect(shown).toEqual(Array.from(picture));
    } finally {
      await editor.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
}
