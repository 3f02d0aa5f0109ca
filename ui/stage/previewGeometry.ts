/** Where the last preview window was, kept across runs so that the next preview opens there. */
export interface PreviewGeometry {
  x: number;
  y: number;
  zoom: number;
  viewW?: number;
  viewH?: number;
}

export const previewGeometryKey = 'ulo.preview.lastGeometry';

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The remembered geometry in the text, or null when it is missing, not JSON or out of range. */
export function parsePreviewGeometry(text: string | null): PreviewGeometry | null {
  if (text === null) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null) return null;
  const { x, y, zoom, viewW, viewH } = value as Record<string, unknown>;
  if (!finite(x) || !finite(y) || !finite(zoom) || zoom < 1 || zoom > 20) return null;
  const geometry: PreviewGeometry = { x, y, zoom };
  if (finite(viewW) && finite(viewH) && viewW > 0 && viewH > 0) {
    geometry.viewW = viewW;
    geometry.viewH = viewH;
  }
  return geometry;
}

/** The remembered geometry; a storage that cannot be read remembers nothing. */
export function loadPreviewGeometry(storage: Pick<Storage, 'getItem'> | null = globalThis.localStorage ?? null): PreviewGeometry | null {
  try {
    return parsePreviewGeometry(storage?.getItem(previewGeometryKey) ?? null);
  } catch {
    return null;
  }
}

/** Remembers a preview's geometry; a storage that refuses it is left alone. */
export function savePreviewGeometry(
  view: PreviewGeometry,
  storage: Pick<Storage, 'setItem'> | null = globalThis.localStorage ?? null,
): void {
  const kept: PreviewGeometry = { x: view.x, y: view.y, zoom: view.zoom };
  if (view.viewW !== undefined && view.viewH !== undefined) {
    kept.viewW = view.viewW;
    kept.viewH = view.viewH;
  }
  try {
    storage?.setItem(previewGeometryKey, JSON.stringify(kept));
  } catch {
    // A full or blocked storage only means the next preview opens at its default place.
  }
}
