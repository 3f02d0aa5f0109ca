import { plainValueText } from '../document/plainValueText';
import { createClipView } from '../raster/clipView';
import { unrecordedEditHooks, type OpTarget } from './opTarget';
import { scopeCommandToClip } from './clipViewWriteBack';

/**
 * A target over the part's view: each step is recorded on the outer target as
 * a step scoped to the part, and the view is then refreshed from the outer
 * document so the executor's later reads see the change. A message when the
 * part does not exist.
 */
export function partEditContext(target: OpTarget, clipId: string): OpTarget | string {
  const view = createClipView(target.doc, clipId);
  if (!view) return `unknown clip: ${plainValueText(clipId)}`;
  return {
    doc: view,
    clipId,
    ...unrecordedEditHooks(target),
    apply(command) {
      target.apply(scopeCommandToClip(clipId, command));
      const fresh = createClipView(target.doc, clipId);
      if (fresh) Object.assign(view, fresh);
    },
  };
}
