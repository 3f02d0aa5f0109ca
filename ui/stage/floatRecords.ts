import type { FloatingViewRecord } from '../core/document/floatingViews';
import type { FloatList, RestoredFloat } from './floatWindowModel';

/** A written view: its keys in the file's fixed order. */
export type FloatRecordOut = Record<string, unknown>;

/**
 * The tab's views as the file's `floats` list, in list order, each with its keys in the file's
 * order; null when the tab has no view, so that no `floats` key is written at all. Ids, tabs,
 * autoplay, agent marks and picture sizes stay out of the file.
 */
export function floatRecordsOf(
  list: FloatList,
  tabId: string,
  pngOf: (source: HTMLCanvasElement) => string,
  terrainIndexOf: (terrainId: string) => number,
): FloatRecordOut[] | null {
  const records = list
    .filter((view) => view.tabId === tabId)
    .flatMap((view): FloatRecordOut[] => {
      const base: FloatRecordOut = {
        kind: view.kind,
        x: view.x,
        y: view.y,
        zoom: view.zoom,
        pinned: view.pinned,
        rot: view.rot,
        flipH: view.flipH,
        flipV: view.flipV,
        tabOnly: view.tabOnly,
      };
      if (view.kind === 'doc') {
        base.frameIdx = view.frameIdx;
        if (view.viewW !== undefined && view.viewH !== undefined) {
          base.viewW = view.viewW;
          base.viewH = view.viewH;
        }
        if (view.panX) base.panX = view.panX;
        if (view.panY) base.panY = view.panY;
        if (view.variantId !== undefined) base.variantId = view.variantId;
        if (view.tiled !== undefined) base.tiled = view.tiled;
        if (view.sync === false) base.sync = false;
        return [base];
      }
      if (view.kind === 'image') {
        base.name = view.name;
        base.smooth = view.smooth;
        base.png = pngOf(view.source);
        if (view.placed) base.placed = { ...view.placed };
        return [base];
      }
      const index = terrainIndexOf(view.terrainId);
      if (index < 0) return [];
      base.terrain = index;
      return [base];
    });
  return records.length > 0 ? records : null;
}

/**
 * The file's views ready for `restoreFloats`: positions kept on the stage, terrains found by their
 * place in the document (dropped without one), pictures decoded from their PNG (dropped when they
 * do not decode) and put after the others.
 */
export async function restoredFloatsOf(
  records: readonly FloatingViewRecord[],
  stage: { width: number; height: number },
  terrainIds: readonly string[],
  decodePng: (base64: string) => Promise<HTMLCanvasElement | null>,
): Promise<RestoredFloat[]> {
  const place = (x: number, y: number) => ({
    x: Math.min(Math.max(x, 0), Math.max(0, stage.width - 48)),
    y: Math.min(Math.max(y, 0), Math.max(0, stage.height - 24)),
  });
  const views: RestoredFloat[] = [];
  const pictures: Promise<RestoredFloat | null>[] = [];
  for (const record of records) {
    const base = { ...place(record.x, record.y), zoom: record.zoom, pinned: record.pinned, rot: record.rot, flipH: record.flipH, flipV: record.flipV, tabOnly: record.tabOnly };
    if (record.kind === 'doc') {
      const { kind, frameIdx, viewW, viewH, panX, panY, variantId, tiled, sync } = record;
      views.push({
        ...base,
        kind,
        frameIdx,
        autoplay: false,
        ...(sync ? {} : { sync: false as const }),
        ...(viewW !== undefined && viewH !== undefined ? { viewW, viewH } : {}),
        ...(panX !== undefined ? { panX } : {}),
        ...(panY !== undefined ? { panY } : {}),
        ...(variantId !== undefined ? { variantId } : {}),
        ...(tiled !== undefined ? { tiled } : {}),
      });
    } else if (record.kind === 'terrain') {
      const terrainId = terrainIds[record.terrain];
      if (terrainId !== undefined) views.push({ ...base, kind: 'terrain', terrainId });
    } else {
      pictures.push(
        decodePng(record.png).then((source) =>
          source
            ? {
                ...base,
                kind: 'image' as const,
                name: record.name,
                smooth: record.smooth,
                source,
                width: source.width,
                height: source.height,
                placed: record.placed ? { ...record.placed } : null,
              }
            : null,
        ),
      );
    }
  }
  const decoded = await Promise.all(pictures);
  return [...views, ...decoded.filter((view): view is RestoredFloat => view !== null)];
}
