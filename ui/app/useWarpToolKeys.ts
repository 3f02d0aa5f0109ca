import { useEffect } from 'react';
import { matchesAccelerator } from '../editor/accelerator';
import { defaultKeymap } from '../editor/keymapTable';
import { warpTools } from './warpTools';

/** Whether the key press belongs to a text field, where tool keys must not fire. */
function typingInField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || target.tagName === 'INPUT' || target.tagName === 'TEXTAREA' || target.tagName === 'SELECT';
}

/** The warp tool a key press chooses, or null. */
export function warpToolOfKey(event: KeyboardEvent): string | null {
  for (const tool of warpTools) {
    const bindings = defaultKeymap.get(`tool.${tool}`) ?? [];
    if (bindings.some((binding) => matchesAccelerator(binding, event))) return tool;
  }
  return null;
}

/**
 * The keys of the three warp tools (free transform, puppet, mesh) open their sessions through
 * `switchTool`, so that the key and the tool rail do the same. The window's global keyboard can
 * take these keys over by calling `warpToolOfKey` and `switchTool` itself.
 */
export function useWarpToolKeys(switchTool: (tool: string) => void, enabled: boolean): void {
  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented || event.repeat || event.isComposing || typingInField(event.target)) return;
      const tool = warpToolOfKey(event);
      if (!tool) return;
      // Taken before the window's own shortcuts, so that a tool key opens its session only once.
      event.preventDefault();
      event.stopPropagation();
      switchTool(tool);
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [switchTool, enabled]);
}
