import type { Document } from '../core/document/document';
import type { AutotileSource } from '../core/raster/autotileLayout';
import { buildAutotileSheet, type AutotileSheet } from '../core/raster/autotileSheet';

/** Where the autotile dialog sends the sheet: files (with the JSON, a Godot or a Tiled tile set) or a new tab. */
export type AutotileDestination = 'file' | 'godot' | 'tiled' | 'tab';

/** What the autotile dialog reports. */
export interface AutotileChoice {
  source: AutotileSource;
  spacing: number;
  scale: number;
  dest: AutotileDestination;
}

/** A sheet larger than this on either side is only exported, never opened as a document. */
export const autotileTabLimit = 200;

/** The preview box's width the sheet is enlarged to fit, up to four times. */
const previewWidth = 372;

/** The sheet a choice makes (or the base's refusal), and what of it the dialog offers. */
export type AutotilePreview =
  | { ok: false; error: string }
  | { ok: true; sheet: AutotileSheet; tabAllowed: boolean; dest: AutotileDestination; zoom: number };

/** The sheet of the active frame for the choice; a new tab falls back to files for a sheet too large to open. */
export function autotilePreview(document: Document, frameId: string, choice: AutotileChoice): AutotilePreview {
  const built = buildAutotileSheet(document, {
    source: choice.source,
    frameId,
    spacing: choice.spacing,
    scale: choice.scale,
    imageFileName: 'preview.png',
  });
  if (!built.ok) return built;
  const { sheet } = built;
  const tabAllowed = sheet.width <= autotileTabLimit && sheet.height <= autotileTabLimit;
  return {
    ok: true,
    sheet,
    tabAllowed,
    dest: choice.dest === 'tab' && !tabAllowed ? 'file' : choice.dest,
    zoom: Math.max(1, Math.min(4, Math.floor(previewWidth / sheet.width))),
  };
}
