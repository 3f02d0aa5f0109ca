import type { ExportRecipe } from '../core/document/exportRecipe';
import type { Document } from '../core/document/document';
import { encodeGif, gifPieces } from './encodeGif';
import { encodePsd } from './encodePsd';
import { paddedFrameNumber } from './exportFileNames';
import { fillTemplate, recipeTemplate } from './exportTemplate';
import { exportUnits, type ExportUnit } from './exportUnits';
import { psdRecipeOptions } from './psdRecipeOptions';
import { renderFrameImage } from './renderFrameImage';
import { buildSpriteSheet, type SpriteSheet } from './spriteSheet';

/**
 * A rendered output file, before it becomes bytes: RGBA for a PNG, finished bytes, or text. A long
 * file of bytes (an animated GIF) also offers `pieces`, the same bytes made a piece at a time as
 * they are taken, so that a writer need not hold it whole.
 */
export type ExportOutput =
  | { kind: 'png'; path: string; width: number; height: number; rgba: Uint8Array }
  | { kind: 'bytes'; path: string; bytes: Uint8Array; pieces?: () => Iterable<Uint8Array> }
  | { kind: 'text'; path: string; text: string };

export interface ExportEntry {
  /** Relative, '/'-separated. */
  path: string;
  /** Renders the file; nothing is drawn before a caller decides to write it. */
  render: () => ExportOutput;
}

export interface ExportPlan {
  entries: ExportEntry[];
  /** Units the recipe expanded to, those without frames included. */
  units: number;
  /** The first path two entries share; callers refuse such a plan. */
  collision: string | null;
  warnings: string[];
}

export interface PlanContext {
  /** The value of {title}: the document's file or tab name without its extension. */
  title: string;
  /** Written into sprite-sheet descriptions. */
  appVersion?: string;
}

interface UnitContext {
  unit: ExportUnit;
  frameIds: string[];
  /** The file name (without extension) of the unit, tokens filled. */
  fill: (frame?: { frame: string; frame0: string }) => string;
  prefix: string;
  scale: number;
  appVersion?: string;
}

function pngEntry(path: string, document: Document, frameId: string, scale: number): ExportEntry {
  return {
    path,
    render: () => {
      const image = renderFrameImage(document, frameId, scale);
      return { kind: 'png', path, ...image };
    },
  };
}

function spriteSheetEntries(recipe: ExportRecipe, context: UnitContext): ExportEntry[] {
  const name = context.fill();
  const imagePath = `${context.prefix}${name}.png`;
  const jsonPath = `${context.prefix}${name}.json`;
  let sheet: SpriteSheet | undefined;
  const built = () =>
    (sheet ??= buildSpriteSheet(context.unit.doc, {
      ...recipe.sheet,
      frameIds: context.unit.frameIds,
      scale: context.scale,
      imageFileName: `${name}.png`,
      appVersion: context.appVersion,
    }));
  const entries: ExportEntry[] = [
    {
      path: imagePath,
      render: () => {
        const { width, height, rgba } = built();
        return { kind: 'png', path: imagePath, width, height, rgba };
      },
    },
  ];
  if (recipe.writeJson !== false) {
    const text = () => JSON.stringify(built().json, null, 2);
    entries.push({ path: jsonPath, render: () => ({ kind: 'text', path: jsonPath, text: text() }) });
  }
  return entries;
}

function unitEntries(recipe: ExportRecipe, context: UnitContext): ExportEntry[] {
  const { unit, frameIds, prefix, scale } = context;
  switch (recipe.kind) {
    case 'png':
      return [pngEntry(`${prefix}${context.fill()}.png`, unit.doc, frameIds[0], scale)];
    case 'sequence':
      return frameIds.map((frameId, index) => {
        const numbers = {
          frame: paddedFrameNumber(index + 1, frameIds.length),
          frame0: paddedFrameNumber(index, frameIds.length),
        };
        return pngEntry(`${prefix}${context.fill(numbers)}.png`, unit.doc, frameId, scale);
      });
    case 'gif': {
      const path = `${prefix}${context.fill()}.gif`;
      const options = { frameIds: unit.frameIds, scale };
      const render = (): ExportOutput => ({
        kind: 'bytes',
        path,
        get bytes() {
          return encodeGif(unit.doc, options);
        },
        pieces: () => gifPieces(unit.doc, options),
      });
      return [{ path, render }];
    }
    case 'spritesheet':
      return spriteSheetEntries(recipe, context);
    case 'psd': {
      const path = `${prefix}${context.fill()}.psd`;
      const bytes = () => encodePsd(unit.doc, psdRecipeOptions(unit.doc, recipe, frameIds[0]));
      return [{ path, render: () => ({ kind: 'bytes', path, bytes: bytes() }) }];
    }
  }
}

/**
 * The files one recipe makes of the document (passed with its palette variant applied): each
 * with its relative path and a renderer. Never throws for a valid recipe; what the recipe asks
 * for but the document lacks becomes a warning.
 */
export function planExportRecipe(document: Document, recipe: ExportRecipe, context: PlanContext): ExportPlan {
  const { units, warnings } = exportUnits(document, recipe);
  const template = recipeTemplate(recipe);
  const prefix = recipe.dir ? `${recipe.dir}/` : '';
  const scale = recipe.scale ?? 1;
  const entries: ExportEntry[] = [];
  const partNames = new Set(document.clips.map((clip) => clip.name));
  for (const unit of units) {
    if (recipe.kind === 'psd' && recipe.parts) {
      for (const name of recipe.parts.keys()) {
        if (!partNames.has(name)) warnings.push(`part '${name}' not found — its setting is ignored`);
      }
    }
    const frameIds = unit.frameIds ?? unit.doc.frames.map((frame) => frame.id);
    if (frameIds.length === 0) continue;
    const fill = (frame?: { frame: string; frame0: string }) =>
      fillTemplate(template, { title: context.title, tag: unit.tagName, layer: unit.layerName, ...frame });
    entries.push(...unitEntries(recipe, { unit, frameIds, fill, prefix, scale, appVersion: context.appVersion }));
  }
  let collision: string | null = null;
  const seen = new Set<string>();
  for (const entry of entries) {
    if (seen.has(entry.path)) {
      collision = entry.path;
      warnings.push(`two outputs would land on the same path: ${entry.path}`);
      break;
    }
    seen.add(entry.path);
  }
  return { entries, units: units.length, collision, warnings };
}
