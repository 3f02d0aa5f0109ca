import type { Document } from '../document/document';
import { retainedBytesOf, type HistoryCommand } from '../document/historyCommand';
import { createClipView, type ClipView } from '../raster/clipView';

/**
 * Carries a command's effect on a part's view back into the root: the shared
 * records the command replaced become the root's, and the part takes the
 * view's size, layers, frames and cels.
 */
export function writeBackClipView(root: Document, clipId: string, view: ClipView): void {
  if (view.clips !== root.clips) root.clips = view.clips;
  if (view.palette !== root.palette) root.palette = view.palette;
  if (view.deformers !== root.deformers) root.deformers = view.deformers;
  if (view.ramps !== root.ramps) root.ramps = view.ramps;
  const clip = root.clips.find((candidate) => candidate.id === clipId);
  if (!clip) return;
  clip.width = view.width;
  clip.height = view.height;
  clip.layers = view.layers;
  clip.frames = view.frames;
  clip.cels = view.cels;
}

/**
 * A command that runs the given one on a fresh view of the part each time
 * and writes the view back; once the part is gone it does nothing.
 */
export function scopeCommandToClip(clipId: string, command: HistoryCommand): HistoryCommand {
  const onView = (document: Document, step: (view: ClipView) => void) => {
    const view = createClipView(document, clipId);
    if (!view) return;
    step(view);
    writeBackClipView(document, clipId, view);
  };
  return {
    name: command.name,
    do: (document) => onView(document, (view) => command.do(view)),
    undo: (document) => onView(document, (view) => command.undo(view)),
    retainedBytes: () => retainedBytesOf(command),
  };
}
