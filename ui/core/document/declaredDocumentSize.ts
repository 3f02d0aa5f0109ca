import { isCanvasSide } from './canvasSideLimit';
import { isFileObject, type FileFields } from './fileValueChecks';

/** The most memory the records of one document may take in the editor once it is built. */
export const documentMemoryBudgetBytes = 512 * 1024 * 1024;

/*
 * What the editor holds for each thing a file declares, measured generously: a frame has its
 * record, timeline column, playback entry and preview; a layer its record and rows; each cell of
 * the timeline grid (a frame of a layer) its cel slot and its mark; each canvas pixel two RGBA
 * buffers (the stage's composite and the one a stroke paints into), each pixel of a part one (its
 * composite).
 */
const bytesPerFrame = 1024;
const bytesPerLayer = 1024;
const bytesPerTimelineCell = 256;
const bytesPerCanvasPixel = 8;
const bytesPerPartPixel = 4;

const megabyte = 1024 * 1024;

interface DeclaredGrid {
  frames: number;
  layers: number;
  pixels: number;
}

function listLength(value: unknown): number {
  return Array.isArray(value) ? value.length : 0;
}

function gridBytes({ frames, layers, pixels }: DeclaredGrid, bytesPerPixel: number): number {
  return frames * bytesPerFrame + layers * bytesPerLayer + frames * layers * bytesPerTimelineCell + pixels * bytesPerPixel;
}

function partGrid(entry: unknown): DeclaredGrid | null {
  if (!isFileObject(entry)) return null;
  const { width, height } = entry;
  const pixels = isCanvasSide(width) && isCanvasSide(height) ? width * height : 0;
  return { frames: Math.max(1, listLength(entry.frames)), layers: listLength(entry.layers), pixels };
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

/**
 * Why a record is refused for the memory its declared sizes would take (its frames and layers,
 * its canvas, and those of its parts), with the figures; undefined when it fits. It reads list
 * lengths only, so it answers before anything of those sizes is built.
 */
export function declaredSizeProblem(record: FileFields, width: number, height: number): string | undefined {
  const document: DeclaredGrid = { frames: Math.max(1, listLength(record.frames)), layers: listLength(record.layers), pixels: width * height };
  const parts = Array.isArray(record.clips) ? record.clips.map(partGrid).filter((grid) => grid !== null) : [];
  const bytes = parts.reduce((sum, grid) => sum + gridBytes(grid, bytesPerPartPixel), gridBytes(document, bytesPerCanvasPixel));
  if (bytes <= documentMemoryBudgetBytes) return undefined;
  const partFrames = parts.reduce((sum, grid) => sum + grid.frames, 0);
  const partLayers = parts.reduce((sum, grid) => sum + grid.layers, 0);
  const partsText = parts.length === 0 ? '' : `, and ${plural(parts.length, 'part')} of ${plural(partFrames, 'frame')} and ${plural(partLayers, 'layer')} in all,`;
  return (
    `${plural(document.frames, 'frame')} × ${plural(document.layers, 'layer')} on a ${width}×${height} canvas${partsText} ` +
    `would take about ${Math.ceil(bytes / megabyte)} MB, more than the ${documentMemoryBudgetBytes / megabyte} MB a document may take`
  );
}
