import { encodeBase64 } from '../core/document/base64Bytes';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import type { BridgeContext } from '../editor/bridgeContext';
import { appVersion } from '../io/appVersion';
import { encodePng } from '../io/encodePng';
import { buildSpriteSheet } from '../io/spriteSheet';
import type { SpriteSheetJson } from '../io/spriteSheetJson';
import { exportScaleOf, frameIdsOf } from './agentExportArguments';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

/** The longest base64 text of a sheet an answer carries. */
const returnedSheetLimit = 1_500_000;

export interface ReturnedSpriteSheet {
  png: string;
  json: SpriteSheetJson;
  width: number;
  height: number;
  columns: number;
  rows: number;
  cells: number;
  frames: number;
  skippedSlices: string[];
}

/**
 * A sprite sheet of the document (its active palette variant applied), returned in base64 for the
 * agent to write; sheets too large for an answer are refused with what to do instead.
 */
export function spriteSheetForAgent(context: BridgeContext, params: Params): ReturnedSpriteSheet {
  const document = resolveTarget(context, params.documentId).editor.doc;
  const { layout, wrap, spacing, mergeDuplicates, listType, imageFileName } = params;
  const checked = validateExportRecipe({ name: 'sheet', kind: 'spritesheet', sheet: { layout, wrap, spacing, mergeDuplicates, listType } });
  if (!checked.ok) throw new Error(checked.error);
  if (imageFileName !== undefined && imageFileName !== null && typeof imageFileName !== 'string') {
    throw new Error('imageFileName must be a string');
  }
  const sheet = buildSpriteSheet(applyPaletteVariant(document), {
    ...checked.recipe.sheet,
    frameIds: frameIdsOf(params.frameIds),
    scale: exportScaleOf(params.scale),
    imageFileName: imageFileName || 'spritesheet.png',
    appVersion,
  });
  if (sheet.cells === 0) throw new Error('no frames to export (check frameIds against ulo_describe)');
  const png = encodeBase64(encodePng(sheet.rgba, sheet.width, sheet.height));
  if (png.length > returnedSheetLimit) {
    throw new Error(
      `sheet too large to return (${sheet.width}x${sheet.height}, ${png.length} base64 chars). Lower \`scale\`, export one tag via frameIds, or use the GUI (File > Export Sprite Sheet).`,
    );
  }
  const { json, width, height, columns, rows, cells, frames, skippedSlices } = sheet;
  return { png, json, width, height, columns, rows, cells, frames, skippedSlices };
}
