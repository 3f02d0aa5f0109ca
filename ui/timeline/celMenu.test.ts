import { describe, expect, it, vi } from 'vitest';
import type { ContextMenuAction, ContextMenuItem } from '../chrome/contextMenu';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { celMenuItems, type CelMenuActions, type CelMenuInput } from './celMenu';

const texts = uiTextCatalog.en;
const actions = (): CelMenuActions => ({
  onLoadCelSelection: vi.fn(),
  onLinkCels: vi.fn(),
  onUnlinkCels: vi.fn(),
  onCopyCels: vi.fn(),
  onPasteCels: vi.fn(),
  onClearCels: vi.fn(),
  onFlipCels: vi.fn(),
  onDuplicateFrame: vi.fn(),
  onDeleteFrame: vi.fn(),
  onDeleteFrames: vi.fn(),
  onKeyframeRange: vi.fn(),
  onPathRange: vi.fn(),
  onWaveRange: vi.fn(),
});
const input = (fields: Partial<CelMenuInput>): CelMenuInput => ({
  texts,
  layerId: 'L',
  frameId: 'f0',
  frameIndex: 0,
  frameCount: 4,
  layerIds: ['L'],
  frameIds: ['f0'],
  allLinked: false,
  anyLinked: false,
  anyDrawn: true,
  clipboardCels: 0,
  inTween: false,
  span: null,
  partItems: null,
  modifierHint: 'Ctrl',
  ...fields,
});
const labels = (items: ContextMenuItem[]) => items.flatMap((item) => ('label' in item && item.kind !== 'label' ? [item.label] : []));
const byLabel = (items: ContextMenuItem[], label: string) =>
  items.find((item): item is ContextMenuAction => 'label' in item && item.label === label && item.kind !== 'label');

describe('cel menu', () => {
  it('for one cel: no linking, no range deletion, no key frames', () => {
    const items = celMenuItems(input({}), actions());
    expect(byLabel(items, texts['timeline.linkCels'])?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.unlinkCels'])?.disabled).toBe(true);
    expect(labels(items)).toContain(texts['timeline.clearCel']);
    expect(labels(items)).not.toContain(texts['timeline.keyframeFree']);
    expect(labels(items)).not.toContain(texts['timeline.pasteCelsHere'](1));
  });

  it('over a range of two layers: copying and pasting are for one layer, clearing counts every cel', () => {
    const frameIds = ['f0', 'f1', 'f2'];
    const items = celMenuItems(input({ layerIds: ['L', 'M'], frameIds, clipboardCels: 2 }), actions());
    expect(byLabel(items, texts['timeline.copyCels'](3))?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.pasteCelsHere'](2))?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.clearCels'](6))?.disabled).toBe(false);
    expect(byLabel(items, texts['timeline.deleteFrames'](3))?.disabled).toBe(false);
    expect(labels(items)).not.toContain(texts['timeline.keyframeFree']);
  });

  it('over frames of one layer that meet a tween: the key-frame items are there but disabled', () => {
    const frameIds = ['f0', 'f1', 'f2', 'f3'];
    const items = celMenuItems(input({ frameIds, inTween: true, allLinked: true, anyLinked: true, anyDrawn: false }), actions());
    expect(byLabel(items, texts['timeline.keyframeMesh'])?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.linkCels'])?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.clearCels'](4))?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.deleteFrames'](4))?.disabled).toBe(true);
  });
});
