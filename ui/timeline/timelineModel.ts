import { layerTreeRows, type LayerTreeRow } from '../core/document/layerTreeRows';
import type { FrameRow, LayerRow, TagRow, TweenRow } from '../editor/editorSnapshot';
import { layerLinkRuns, tweenMembership, type LinkRun, type TweenPlace } from './celSpans';
import { collapsedFrameTags, displayColumns, orderGapFrames, type DisplayColumn } from './displayColumns';

/** What the timeline's layout is made from. */
export interface TimelineModelInput {
  frames: readonly FrameRow[];
  layers: readonly LayerRow[];
  tags: readonly TagRow[];
  collapsedTagIds: readonly string[];
  frameRowIds: ReadonlyMap<string, readonly string[]> | null;
  frameOrderTargetId: string | null;
  tweens: readonly TweenRow[];
  celLinks: ReadonlyMap<string, string>;
}

/**
 * The timeline's layout worked out once per change of its inputs: the display rows, the columns,
 * which layer each cel shows, and the lookups the cels need (tween places, link runs, link group
 * sizes).
 */
export class TimelineModel {
  readonly rows: readonly LayerTreeRow<LayerRow>[];
  readonly referenceRowIds: readonly string[];
  readonly frameIds: readonly string[];
  readonly collapsedTags: readonly (TagRow | undefined)[];
  readonly gapFrames: ReadonlySet<number>;
  readonly columns: readonly DisplayColumn[];
  readonly tweenPlaces: ReadonlyMap<string, TweenPlace>;
  readonly linkGroupSizes: ReadonlyMap<string, number>;
  /** Whether any cel may belong to a band: a linked cel, a tween span or a placed part. */
  readonly hasBands: boolean;
  private readonly layersById: ReadonlyMap<string, LayerRow>;
  private readonly frameColumns = new Map<number, number>();
  private readonly linkRunCache = new Map<string, (LinkRun | null)[]>();

  constructor(private readonly input: TimelineModelInput) {
    this.rows = layerTreeRows(input.layers);
    this.referenceRowIds = this.rows.map((row) => row.layer.id);
    this.frameIds = input.frames.map((frame) => frame.id);
    this.layersById = new Map(input.layers.map((layer) => [layer.id, layer]));
    this.collapsedTags = collapsedFrameTags(input.frames.length, input.tags, input.collapsedTagIds);
    const edited = input.frameOrderTargetId === null ? -1 : this.frameIds.indexOf(input.frameOrderTargetId);
    this.gapFrames = orderGapFrames(this.frameIds, (frameId) => this.rowIdsOf(frameId), edited);
    this.columns = displayColumns(this.collapsedTags, this.gapFrames);
    this.columns.forEach((column, index) => {
      if (column.kind === 'frame') this.frameColumns.set(column.fi, index);
    });
    this.tweenPlaces = tweenMembership(input.tweens);
    const sizes = new Map<string, number>();
    for (const group of input.celLinks.values()) sizes.set(group, (sizes.get(group) ?? 0) + 1);
    this.linkGroupSizes = sizes;
    this.hasBands = sizes.size > 0 || this.tweenPlaces.size > 0 || input.layers.some((layer) => layer.kind === 'clip' && layer.placement !== undefined);
  }

  get frames(): readonly FrameRow[] {
    return this.input.frames;
  }

  get frameCount(): number {
    return this.input.frames.length;
  }

  /** The display-row layer ids of a frame: its own rows when they differ, else the reference rows. */
  rowIdsOf(frameId: string): readonly string[] {
    return this.input.frameRowIds?.get(frameId) ?? this.referenceRowIds;
  }

  layer(layerId: string): LayerRow | undefined {
    return this.layersById.get(layerId);
  }

  /** The layer a cel of display row `row` shows in frame `fi`. */
  layerAt(row: number, fi: number): LayerRow | undefined {
    const own = this.rows[row]?.layer;
    const frameId = this.frameIds[fi];
    const rowIds = frameId === undefined ? undefined : this.input.frameRowIds?.get(frameId);
    const id = rowIds?.[row];
    return (id === undefined ? undefined : this.layersById.get(id)) ?? own;
  }

  /** The display row of a layer in a frame; -1 when it has none. */
  rowOf(layerId: string, fi: number): number {
    const frameId = this.frameIds[fi];
    return frameId === undefined ? this.referenceRowIds.indexOf(layerId) : this.rowIdsOf(frameId).indexOf(layerId);
  }

  /** The display column of a frame shown on its own; undefined while it is folded. */
  columnOfFrame(fi: number): number | undefined {
    return this.frameColumns.get(fi);
  }

  linkRunsOf(layerId: string): readonly (LinkRun | null)[] {
    let runs = this.linkRunCache.get(layerId);
    if (!runs) {
      runs = layerLinkRuns(layerId, this.input.frames, this.input.celLinks);
      this.linkRunCache.set(layerId, runs);
    }
    return runs;
  }
}
