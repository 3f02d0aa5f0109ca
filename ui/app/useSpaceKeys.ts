import { useEffect, useLayoutEffect, useState } from 'react';
import { invoke, shell } from '../shell';
import { isTextField } from './textFieldTarget';

export interface SpaceKeys {
  /** Space is held alone: the stage pans. */
  spacePan: boolean;
  /** Space is held with Ctrl (Cmd) or Alt: the stage zooms (the loupe). */
  spaceZoom: boolean;
}

const zoomModifier = (event: KeyboardEvent) => event.metaKey || event.ctrlKey || event.altKey;

/**
 * The space bar as a spring key of the stage: held alone it pans, held with Ctrl (Cmd) or Alt it
 * zooms. Keys typed into text fields are left alone, and nothing is held while `enabled` is off (a
 * dialog is open). Inside the application the host shows the open hand the moment panning starts,
 * because the web view changes the pointer's shape only when the pointer moves.
 */
export function useSpaceKeys(enabled: boolean): SpaceKeys {
  const [spaceHeld, setSpaceHeld] = useState(false);
  const [modifierHeld, setModifierHeld] = useState(false);

  // Listened to anew before painting, so that a dialog that shows holds the space bar at once.
  useLayoutEffect(() => {
    const down = (event: KeyboardEvent) => {
      if (!enabled || isTextField(event.target)) return;
      if (event.code === 'Space') {
        event.preventDefault();
        setSpaceHeld(true);
        setModifierHeld(zoomModifier(event));
      } else if (event.key === 'Meta' || event.key === 'Control' || event.key === 'Alt') {
        setModifierHeld(zoomModifier(event));
      }
    };
    const up = (event: KeyboardEvent) => {
      // With Cmd down a Mac sends no key-up for Space, so letting go of Cmd lets go of both.
      if (event.code === 'Space' || event.key === 'Meta') {
        setSpaceHeld(false);
        setModifierHeld(false);
      } else if (event.key === 'Control' || event.key === 'Alt') {
        setModifierHeld(zoomModifier(event));
      }
    };
    const blur = () => {
      setSpaceHeld(false);
      setModifierHeld(false);
    };
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    window.addEventListener('blur', blur);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
      window.removeEventListener('blur', blur);
    };
  }, [enabled]);

  const spacePan = enabled && spaceHeld && !modifierHeld;
  const spaceZoom = enabled && spaceHeld && modifierHeld;

  useEffect(() => {
    if (!spacePan || shell().kind === 'browser') return;
    invoke('set_hand_cursor').catch(() => {});
  }, [spacePan]);

  return { spacePan, spaceZoom };
}
