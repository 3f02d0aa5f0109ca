import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { isTextField } from './textFieldTarget';
import { SpringToolKeys, type SpringToolHost } from './springToolKeys';
import { useSpaceKeys, type SpaceKeys } from './useSpaceKeys';

export interface SpringToolsInput extends Omit<SpringToolHost, 'currentTool'> {
  currentTool: string;
  /** Off while a dialog or a session that takes the keys itself is open. */
  enabled: boolean;
}

export interface SpringTools extends SpaceKeys {
  /** A tool key is held: the tool shown is only borrowed. */
  springHeld: boolean;
}

/**
 * The tool keys and the space bar: tapping a tool key switches tools, holding one borrows the tool
 * until it is let go, and space held pans or (with Ctrl, Cmd or Alt) zooms the stage. Keys typed
 * into text fields are left alone.
 */
export function useSpringTools(input: SpringToolsInput): SpringTools {
  const latest = useRef(input);
  // Before painting, as the window's other keys: a dialog that shows holds the tool keys at once.
  useLayoutEffect(() => {
    latest.current = input;
  });
  const [springHeld, setSpringHeld] = useState(false);
  const keysRef = useRef<SpringToolKeys | null>(null);
  useEffect(() => keysRef.current?.noteCurrentTool(input.currentTool));

  useEffect(() => {
    const keys = new SpringToolKeys({
      matches: (event, command) => latest.current.matches(event, command),
      currentTool: () => latest.current.currentTool,
      setToolDirect: (tool) => latest.current.setToolDirect(tool),
      switchTool: (tool) => latest.current.switchTool(tool),
      commitTap: (previous) => latest.current.commitTap(previous),
      toolAvailable: (tool) => latest.current.toolAvailable(tool),
    });
    keys.noteCurrentTool(latest.current.currentTool);
    keysRef.current = keys;
    const down = (event: KeyboardEvent) => {
      if (!latest.current.enabled || isTextField(event.target)) return;
      keys.keyDown(event, performance.now());
      setSpringHeld(keys.held);
    };
    const up = (event: KeyboardEvent) => {
      keys.keyUp(event, performance.now());
      setSpringHeld(keys.held);
    };
    const pointerDown = () => keys.pointerDown();
    const blur = () => {
      keys.blur(performance.now());
      setSpringHeld(false);
    };
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    window.addEventListener('pointerdown', pointerDown, true);
    window.addEventListener('blur', blur);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
      window.removeEventListener('pointerdown', pointerDown, true);
      window.removeEventListener('blur', blur);
      keysRef.current = null;
    };
  }, []);

  return { ...useSpaceKeys(input.enabled), springHeld };
}
