import type { DeformerParams } from './deformer';
import { cloneJson } from './cloneJson';
import type { Frame } from './document';
import { isFileObject, isListPosition, objectEntries, optionalList, type FileFields } from './fileValueChecks';
import type { Layer } from './layer';
import { newId } from './recordId';
import type { TweenSpan, TweenWave } from './tweenSpan';
import { easingFromFile, tweenPathFromFile } from './timelineFromFile';
import { validateTweenLoop } from '../raster/tweenLoop';
import { validateDeformerParams } from '../raster/validateDeformerParams';
import { validateTweenWave } from '../raster/validateTweenWave';
import { validateWarpWork } from '../raster/warpWorkLimits';

/**
 * A copy of stored warp parameters, or null when they are not parameters a
 * warp can run: a damaged or hostile file must not hand the renderer a mesh
 * without points or a warp of unbounded work.
 */
export function deformerParamsFromFile(value: unknown): DeformerParams | null {
  if (validateDeformerParams(value) !== null || validateWarpWork(value) !== null) return null;
  return cloneJson(value as DeformerParams);
}

type SpanBase = Pick<TweenSpan, 'id' | 'layerId' | 'fromFrameId' | 'toFrameId'>;

/** The span's ends and layer, when both ends are different frames and the layer remains. */
function spanBase(entry: FileFields, frames: readonly Frame[], layerIds: ReadonlySet<string>): SpanBase | null {
  const { layerId, from, to } = entry;
  if (!isListPosition(from, frames.length) || !isListPosition(to, frames.length) || from === to) return null;
  if (typeof layerId !== 'string' || !layerIds.has(layerId)) return null;
  return { id: newId('tween'), layerId, fromFrameId: frames[from].id, toFrameId: frames[to].id };
}

/** The stored loop of a path span, or undefined when its ends or phase do not hold. */
function attachLoop(span: TweenSpan, value: unknown, frames: readonly Frame[]): void {
  if (!isFileObject(value) || !isListPosition(value.from, frames.length) || !isListPosition(value.to, frames.length)) {
    return;
  }
  const loop = { fromFrameId: frames[value.from].id, toFrameId: frames[value.to].id, phase: value.phase as number };
  if (validateTweenLoop({ ...span, loop }, frames) === null) span.loop = loop;
}

/**
 * The tween spans of a record, grouped as the file keeps them: deformer
 * tweens, then path tweens, then wave tweens. A span whose ends, layer,
 * parameters, path or wave do not hold is dropped; a loop that does not hold
 * is dropped and its span kept.
 */
export function tweenSpansFromFile(fields: FileFields, frames: readonly Frame[], layers: readonly Layer[]): TweenSpan[] {
  const layerIds = new Set(layers.map((layer) => layer.id));
  const spans: TweenSpan[] = [];
  for (const entry of objectEntries(optionalList(fields, 'tweens'), 'tweens')) {
    const base = spanBase(entry, frames, layerIds);
    const params = base && deformerParamsFromFile(entry.params);
    if (base && params) spans.push({ ...base, easing: easingFromFile(entry.easing), params });
  }
  for (const entry of objectEntries(optionalList(fields, 'pathTweens'), 'pathTweens')) {
    const base = spanBase(entry, frames, layerIds);
    const path = base && tweenPathFromFile(entry.path);
    if (!base || !path) continue;
    const span: TweenSpan = { ...base, easing: easingFromFile(entry.easing), path };
    if (entry.loop != null) attachLoop(span, entry.loop, frames);
    spans.push(span);
  }
  for (const entry of objectEntries(optionalList(fields, 'waveTweens'), 'waveTweens')) {
    const base = spanBase(entry, frames, layerIds);
    if (!base || validateTweenWave(entry.wave) !== null) continue;
    const { axis, amplitude, wavelength, cycles, anchor } = entry.wave as TweenWave;
    const wave: TweenWave = { axis, amplitude, wavelength, cycles };
    if (anchor !== undefined) wave.anchor = anchor;
    spans.push({ ...base, easing: easingFromFile(entry.easing), wave });
  }
  return spans;
}
