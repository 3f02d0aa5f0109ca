import { useEffect } from 'react';

/** Inside these Enter and Escape belong to what is open: a dialog submits or closes, a menu acts. */
const keepsFocus = '[role="dialog"], [role="alertdialog"], [role="menu"], [aria-modal="true"], [data-keeps-focus]';

/** Single-line fields, which Enter commits and Escape cancels. */
function singleLineField(target: EventTarget | null): target is HTMLInputElement {
  return target instanceof HTMLInputElement && ['text', 'number', 'search', ''].includes(target.getAttribute('type') ?? '');
}

/**
 * A field of the chrome or a panel that Enter committed or Escape cancelled gives up the keyboard
 * focus, so that the next keys reach the window's commands (a tool's key, the brush size) instead of
 * being typed into a field the user is done with. The field's own handling of the key runs first.
 */
export function useFieldFocusRelease(): void {
  useEffect(() => {
    const release = (event: KeyboardEvent) => {
      if ((event.key !== 'Enter' && event.key !== 'Escape') || event.isComposing) return;
      const field = event.target;
      if (!singleLineField(field) || field.closest(keepsFocus)) return;
      // Once the field's own handler has settled what the key did (its state updated).
      setTimeout(() => {
        if (document.activeElement === field) field.blur();
      }, 0);
    };
    window.addEventListener('keydown', release);
    return () => window.removeEventListener('keydown', release);
  }, []);
}
