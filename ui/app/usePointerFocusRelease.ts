import { useEffect } from 'react';

/** Controls that keep the keyboard focus a click gave them would take Enter and Space for themselves. */
const pressable = 'button, [role="button"], [role="tab"], summary, a[href], input[type="checkbox"], input[type="radio"]';

/**
 * Inside these the keys belong to what is open, or to an area that answers keys of its own on what
 * was clicked: a dialog's buttons, a menu's rows and the palette's slots keep their focus.
 */
const keepsFocus = '[role="dialog"], [role="alertdialog"], [role="menu"], [aria-modal="true"], [data-keeps-focus]';

/**
 * A button of the chrome, the panels or the timeline that was clicked with the pointer gives its
 * keyboard focus back once the click is handled, so that Enter and Space go on reaching the
 * window's commands (play, the hand) instead of pressing that button again. Keyboard focus that
 * came by Tab stays where it is, as does focus the click itself moved elsewhere (a field it opened).
 */
export function usePointerFocusRelease(): void {
  useEffect(() => {
    const release = (event: MouseEvent) => {
      // A click made by Enter or Space on a focused control counts no pointer presses.
      if (event.detail === 0 || !(event.target instanceof Element)) return;
      const control = event.target.closest(pressable);
      if (!(control instanceof HTMLElement) || control.closest(keepsFocus)) return;
      // After every handler of the click has run, whatever it did with the focus.
      setTimeout(() => {
        if (document.activeElement === control) control.blur();
      }, 0);
    };
    window.addEventListener('click', release, true);
    return () => window.removeEventListener('click', release, true);
  }, []);
}
