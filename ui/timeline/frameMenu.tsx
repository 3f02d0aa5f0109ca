import { ChevronLeft, ChevronRight, Columns3, CopyPlus, Layers, Plus, Tags, Trash2 } from 'lucide-react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import type { FrameRow, TagRow } from '../editor/editorSnapshot';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { tagSpan } from './tagLanes';

export interface FrameMenuInput {
  texts: UiTextTable;
  frames: readonly FrameRow[];
  fi: number;
  tags: readonly TagRow[];
  loop: { from: number; to: number } | null;
  /** The layers a "select this frame's cels" would take; empty when none. */
  frameCelLayerIds: readonly string[];
  shortcut: (command: string) => string;
}

export interface FrameMenuActions {
  selectFrameCels(): void;
  onAddFrame(): void;
  onDuplicateFrame(frameId: string): void;
  onNudgeFrame(frameId: string, step: -1 | 1): void;
  onDeleteFrame(frameId: string): void;
  onDeleteFrames(frameIds: readonly string[]): void;
  onBeginFrameOrder?(frameId: string): void;
  onClearFrameOrder(frameId: string): void;
  onRemoveFrameFromTag(tagId: string, frameId: string): void;
  tagLoop(): void;
  onClearLoopRange(): void;
}

/** The menu of a frame's header or preview cell. */
export function frameMenuItems(input: FrameMenuInput, actions: FrameMenuActions): ContextMenuItem[] {
  const { texts, frames, fi, loop } = input;
  const frame = frames[fi];
  const count = frames.length;
  const items: ContextMenuItem[] = [
    {
      label: texts['timeline.selectFrameCels'],
      icon: <Columns3 size={14} />,
      disabled: input.frameCelLayerIds.length === 0,
      onSelect: actions.selectFrameCels,
    },
    { kind: 'separator' },
    { label: texts['timeline.newFrame'], icon: <Plus size={14} />, onSelect: actions.onAddFrame },
    { label: texts['timeline.duplicateFrame'], icon: <CopyPlus size={14} />, onSelect: () => actions.onDuplicateFrame(frame.id) },
    {
      label: texts['timeline.moveFrameLeft'],
      icon: <ChevronLeft size={14} />,
      kbd: input.shortcut('timeline.moveFrameLeft'),
      disabled: fi === 0,
      onSelect: () => actions.onNudgeFrame(frame.id, -1),
    },
    {
      label: texts['timeline.moveFrameRight'],
      icon: <ChevronRight size={14} />,
      kbd: input.shortcut('timeline.moveFrameRight'),
      disabled: fi === count - 1,
      onSelect: () => actions.onNudgeFrame(frame.id, 1),
    },
    {
      label: texts['timeline.deleteFrame'],
      icon: <Trash2 size={14} />,
      danger: true,
      disabled: count <= 1,
      onSelect: () => actions.onDeleteFrame(frame.id),
    },
  ];
  if (loop && loop.to > loop.from) {
    const loopIds = frames.slice(loop.from, loop.to + 1).map((candidate) => candidate.id);
    items.push({
      label: texts['timeline.deleteFrames'](loopIds.length),
      icon: <Trash2 size={14} />,
      danger: true,
      disabled: loopIds.length >= count,
      onSelect: () => actions.onDeleteFrames(loopIds),
    });
  }
  items.push({ kind: 'separator' });
  if (actions.onBeginFrameOrder) {
    const begin = actions.onBeginFrameOrder;
    items.push({ label: texts['timeline.frameOrderStart'], icon: <Layers size={14} />, onSelect: () => begin(frame.id) });
  }
  if (frame.hasLayerOrder) {
    items.push({ label: texts['timeline.frameOrderClear'], onSelect: () => actions.onClearFrameOrder(frame.id) });
  }
  items.push({ kind: 'separator' });
  for (const tag of input.tags) {
    const { lo, hi } = tagSpan(tag);
    if (hi > lo && fi >= lo && fi <= hi) {
      items.push({ label: texts['timeline.tagRemoveFrame'](tag.name), onSelect: () => actions.onRemoveFrameFromTag(tag.id, frame.id) });
    }
  }
  items.push(
    { label: texts['timeline.loopToTag'], icon: <Tags size={14} />, disabled: loop === null, onSelect: actions.tagLoop },
    { label: texts['timeline.loopClear'], disabled: loop === null, onSelect: actions.onClearLoopRange },
  );
  return items;
}
