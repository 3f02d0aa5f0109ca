/*
 * What one live preview of a mesh warp costs while its handles are dragged: a 30 × 30 mesh over a
 * 256 × 256 cel filled with noise, one anchor moved per run, read back as the stage reads it
 * (`compositePixels`: the cel's copy warped and composited over the frame). Beside it, a plain
 * loop over the same cells that maps every pixel through its mesh cell's bilinear patch, looks
 * up the source slot and writes the RGBA the composite holds. Prints both times and the ratio;
 * a preview well under a display frame (16 ms) keeps the stage interactive.
 * Run with `make bench NAME=meshWarpPreview`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { fixtureDocument, frame, layer, cel } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import { EditorApi } from '../ui/editor/editorApi';
import { compareWithPlain } from './plainLoopComparison';

const side = 256;
const meshCells = 30;
/** Animation frames never come: nothing but the benchmark reads the editor. */
const noFrames = { request: () => () => {} };

function noiseCel(): Uint8Array {
  const pixels = new Uint8Array(side * side);
  let seed = 11;
  for (let i = 0; i < pixels.length; i++) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    pixels[i] = 1 + ((seed >>> 8) % 15);
  }
  return pixels;
}

const colors = [0, ...Array.from({ length: 15 }, (_, i) => (((i * 37) & 0xff) << 24) | (((i * 91) & 0xff) << 16) | 0xff)];
const editor = new EditorApi({ toolStorage: null, frameScheduler: noFrames });
editor.attachEditor(
  new History(
    fixtureDocument({
      width: side,
      height: side,
      palette: { colors },
      layers: [layer('art')],
      frames: [frame('f1')],
      cels: new Map([[celKey('art', 'f1'), cel('art', 'f1', noiseCel())]]),
    }),
  ),
  null,
);
editor.beginTransform('mesh', ['art']);
// Grow the mesh to 30 × 30 by splitting the widest column and row, as the overlay's edge clicks do.
for (let k = 2; k < meshCells; k++) {
  const { anchors, cols } = editor.meshData!;
  let widest = 0;
  for (let c = 1; c < cols; c++) if (anchors[c + 1].x - anchors[c].x > anchors[widest + 1].x - anchors[widest].x) widest = c;
  editor.splitMeshEdge('h', widest, 0.5);
  const mesh = editor.meshData!;
  let tallest = 0;
  const row = (r: number) => mesh.anchors[r * (mesh.cols + 1)].y;
  for (let r = 1; r < mesh.rows; r++) if (row(r + 1) - row(r) > row(tallest + 1) - row(tallest)) tallest = r;
  editor.splitMeshEdge('v', tallest * (mesh.cols + 1), 0.5);
}
const { cols, rows } = editor.meshData!;
console.log(`mesh ${cols} × ${rows} over a ${side} × ${side} cel`);

const middle = (rows / 2) * (cols + 1) + cols / 2;
let nudge = 0;
const rgbaOut = new Uint8Array(side * side * 4);
const source = noiseCel();
const rgba = new Uint8Array(colors.length * 4);
colors.forEach((color, i) => {
  rgba[i * 4] = color >>> 24;
  rgba[i * 4 + 1] = (color >>> 16) & 0xff;
  rgba[i * 4 + 2] = (color >>> 8) & 0xff;
  rgba[i * 4 + 3] = color & 0xff;
});

compareWithPlain(
  'mesh warp preview, one anchor moved',
  () => {
    const anchor = editor.meshData!.anchors[middle];
    nudge = (nudge + 1) % 4;
    editor.moveMeshAnchors([{ index: middle, x: anchor.x + (nudge < 2 ? 0.5 : -0.5), y: anchor.y }]);
    if (editor.compositePixels.length !== side * side * 4) throw new Error('no preview');
  },
  () => {
    // Each pixel through its cell's bilinear patch (here the rest grid, a slight sway), then the slot's colour.
    const cell = side / cols;
    for (let y = 0; y < side; y++) {
      for (let x = 0; x < side; x++) {
        const u = (x % cell) / cell;
        const v = (y % cell) / cell;
        const sx = Math.min(side - 1, Math.max(0, Math.floor(x + 0.5 * u * (1 - v))));
        const sy = Math.min(side - 1, Math.max(0, Math.floor(y + 0.5 * v * (1 - u))));
        const slot = source[sy * side + sx];
        const at = (y * side + x) * 4;
        rgbaOut[at] = rgba[slot * 4];
        rgbaOut[at + 1] = rgba[slot * 4 + 1];
        rgbaOut[at + 2] = rgba[slot * 4 + 2];
        rgbaOut[at + 3] = rgba[slot * 4 + 3];
      }
    }
  },
);
