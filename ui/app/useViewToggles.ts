import { useCallback, useState } from 'react';

/** The stage's view switches the window keeps for the session (none of them is stored). */
export interface ViewToggles {
  showGrid: boolean;
  showBaseGrid: boolean;
  showIsoGuide: boolean;
  isoSnap: boolean;
  showOnion: boolean;
  /** Focus mode hides the tool rail and the panel column. */
  focusMode: boolean;
  toggleGrid: () => void;
  toggleBaseGrid: () => void;
  toggleIsoGuide: () => void;
  setIsoSnap: (on: boolean) => void;
  toggleOnion: () => void;
  toggleFocusMode: () => void;
}

function useToggle(initial: boolean): [boolean, () => void, (on: boolean) => void] {
  const [on, setOn] = useState(initial);
  const toggle = useCallback(() => setOn((was) => !was), []);
  return [on, toggle, setOn];
}

export function useViewToggles(): ViewToggles {
  const [showGrid, toggleGrid] = useToggle(true);
  const [showBaseGrid, toggleBaseGrid] = useToggle(true);
  const [showIsoGuide, toggleIsoGuide] = useToggle(false);
  const [isoSnap, , setIsoSnap] = useToggle(false);
  const [showOnion, toggleOnion] = useToggle(false);
  const [focusMode, toggleFocusMode] = useToggle(false);
  return {
    showGrid,
    showBaseGrid,
    showIsoGuide,
    isoSnap,
    showOnion,
    focusMode,
    toggleGrid,
    toggleBaseGrid,
    toggleIsoGuide,
    setIsoSnap,
    toggleOnion,
    toggleFocusMode,
  };
}
