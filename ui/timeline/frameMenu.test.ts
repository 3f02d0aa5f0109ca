import { describe, expect, it, vi } from 'vitest';
import type { ContextMenuAction, ContextMenuItem } from '../chrome/contextMenu';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { frameMenuItems, type FrameMenuActions } from './frameMenu';
import { frameViews, tagView } from './timelineFixtures';

const texts = uiTextCatalog.en;
const actions = (): FrameMenuActions => ({
  selectFrameCels: vi.fn(),
  onAddFrame: vi.fn(),
  onDuplicateFrame: vi.fn(),
  onNudgeFrame: vi.fn(),
  onDeleteFrame: vi.fn(),
  onDeleteFrames: vi.fn(),
  onClearFrameOrder: vi.fn(),
  onRemoveFrameFromTag: vi.fn(),
  tagLoop: vi.fn(),
  onClearLoopRange: vi.fn(),
});
const byLabel = (items: ContextMenuItem[], label: string) =>
  items.find((item): item is ContextMenuAction => 'label' in item && item.label === label && item.kind !== 'label');

describe('frame menu', () => {
  const base = { texts, tags: [], frameCelLayerIds: ['L'], shortcut: () => '' };

  it('disables deleting the loop when it covers every frame, and moving past either end', () => {
    const items = frameMenuItems({ ...base, frames: frameViews(3), fi: 0, loop: { from: 0, to: 2 } }, actions());
    expect(byLabel(items, texts['timeline.deleteFrames'](3))?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.moveFrameLeft'])?.disabled).toBe(true);
    expect(byLabel(items, texts['timeline.moveFrameRight'])?.disabled).toBe(false);
    const single = frameMenuItems({ ...base, frames: frameViews(1), fi: 0, loop: null }, actions());
    expect(byLabel(single, texts['timeline.deleteFrame'])?.disabled).toBe(true);
    expect(byLabel(single, texts['timeline.loopToTag'])?.disabled).toBe(true);
    expect(single.some((item) => 'label' in item && item.label === texts['timeline.deleteFrames'](1))).toBe(false);
  });

  it('offers to take the frame out of each tag of several frames that holds it', () => {
    const tags = [tagView('walk', 0, 3), tagView('one', 2, 2), tagView('far', 5, 6)];
    const done = actions();
    const items = frameMenuItems({ ...base, tags, frames: frameViews(8), fi: 2, loop: { from: 1, to: 3 } }, done);
    expect(byLabel(items, texts['timeline.tagRemoveFrame']('one'))).toBeUndefined();
    expect(byLabel(items, texts['timeline.tagRemoveFrame']('far'))).toBeUndefined();
    byLabel(items, texts['timeline.tagRemoveFrame']('walk'))?.onSelect();
    expect(done.onRemoveFrameFromTag).toHaveBeenCalledWith('walk', 'f2');
    byLabel(items, texts['timeline.deleteFrames'](3))?.onSelect();
    expect(done.onDeleteFrames).toHaveBeenCalledWith(['f1', 'f2', 'f3']);
  });
});
