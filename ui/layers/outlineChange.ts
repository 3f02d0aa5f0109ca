import type { LayerOutline } from '../core/document/layer';
import { defaultLayerOutline } from '../core/raster/layerOutline';

/** A change to a layer's outline: fields to merge onto it, or null to switch the effect off. */
export type OutlinePatch = Partial<LayerOutline> | null;

/** Sends an outline change; `live` shows it at once, unrecorded, until a change without it records. */
export type OutlineChangeHandler = (outline: OutlinePatch, live: boolean) => void;

/**
 * What a field of the outline editor sends: the change alone while the
 * effect is on; while it is off, the default outline with the change, so
 * picking a colour switches the effect on in that colour.
 */
export function outlineFieldChange(outline: LayerOutline | undefined, change: Partial<LayerOutline>): Partial<LayerOutline> {
  return outline ? change : { ...defaultLayerOutline, ...change };
}
