/** A dock panel shown in its own window: which one, where and how big, in window pixels. */
export interface PanelFloat {
  key: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The local-storage entry that keeps detached panels across restarts. */
export const panelFloatsStorageKey = 'ulo.panels.floats';
export const minPanelFloatWidth = 180;
export const minPanelFloatHeight = 120;
/** The size of a newly detached panel. */
export const newPanelFloatSize = { w: 240, h: 380 };

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/**
 * The detached panels from their stored text. A missing or unreadable text gives none; an entry
 * without a non-empty, not yet seen key or without finite position and positive size is skipped;
 * the kept ones are rounded and raised to the smallest window size.
 */
export function readPanelFloats(text: string | null | undefined): PanelFloat[] {
  if (!text) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  const seen = new Set<string>();
  const floats: PanelFloat[] = [];
  for (const entry of parsed) {
    if (!isRecord(entry)) continue;
    const { key, x, y, w, h } = entry;
    if (typeof key !== 'string' || key === '' || seen.has(key)) continue;
    if (!finite(x) || !finite(y) || !finite(w) || !finite(h) || w <= 0 || h <= 0) continue;
    seen.add(key);
    floats.push({
      key,
      x: Math.round(x),
      y: Math.round(y),
      w: Math.max(minPanelFloatWidth, Math.round(w)),
      h: Math.max(minPanelFloatHeight, Math.round(h)),
    });
  }
  return floats;
}

/** Detaches a panel at (x, y); one already detached only comes to the top (the end of the list). */
export function withPanelDetached(floats: readonly PanelFloat[], key: string, x: number, y: number): PanelFloat[] {
  const existing = floats.find((float) => float.key === key);
  const others = floats.filter((float) => float.key !== key);
  return [...others, existing ?? { key, x, y, ...newPanelFloatSize }];
}

export function withPanelDocked(floats: readonly PanelFloat[], key: string): PanelFloat[] {
  return floats.filter((float) => float.key !== key);
}

export function withPanelMoved(floats: readonly PanelFloat[], key: string, x: number, y: number): PanelFloat[] {
  return floats.map((float) => (float.key === key ? { ...float, x: Math.round(x), y: Math.round(y) } : float));
}

/** Resizes a window, never below the smallest size; a resize from the west or north also moves it. */
export function withPanelResized(
  floats: readonly PanelFloat[],
  key: string,
  w: number,
  h: number,
  x?: number,
  y?: number,
): PanelFloat[] {
  return floats.map((float) =>
    float.key === key
      ? {
          key,
          x: x === undefined ? float.x : Math.round(x),
          y: y === undefined ? float.y : Math.round(y),
          w: Math.max(minPanelFloatWidth, Math.round(w)),
          h: Math.max(minPanelFloatHeight, Math.round(h)),
        }
      : float,
  );
}

/** Brings a window to the top unless it is there already (then the list stays the same object). */
export function withPanelFocused(floats: readonly PanelFloat[], key: string): readonly PanelFloat[] {
  const index = floats.findIndex((float) => float.key === key);
  if (index < 0 || index === floats.length - 1) return floats;
  return [...floats.slice(0, index), ...floats.slice(index + 1), floats[index]];
}

/**
 * Where a newly detached panel opens: cascaded from the stage's top-right corner by the number of
 * panels already detached.
 */
export function newPanelFloatPosition(stageWidth: number | null, detachedCount: number): { x: number; y: number } {
  const width = stageWidth ?? 900;
  return {
    x: Math.max(0, width - newPanelFloatSize.w - 16 - 24 * detachedCount),
    y: 48 + 24 * detachedCount,
  };
}
