import { clampFloatPosition } from '../stage/clampFloatPosition';
import { DetachedPanelWindow } from './DetachedPanelWindow';
import type { DockTab } from './PanelDock';
import type { PanelFloatsApi } from './usePanelFloats';

export interface DetachedPanelsProps {
  /** Every dock panel the window has now; a detached one without a panel now is not drawn. */
  tabs: readonly DockTab[];
  floats: PanelFloatsApi;
  /** The stage's size, read while a window is dragged; null before it is laid out. */
  stageSize: () => { width: number; height: number } | null;
}

/**
 * The dock panels shown in their own windows over the stage, in key order, the most recently
 * focused on top; each renders its panel without the chip strip.
 */
export function DetachedPanels({ tabs, floats, stageSize }: DetachedPanelsProps) {
  const { panelFloats } = floats;
  const shown = tabs
    .filter((tab) => panelFloats.some((float) => float.key === tab.key))
    .sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  return shown.map((tab) => {
    const float = panelFloats.find((candidate) => candidate.key === tab.key);
    if (!float) return null;
    return (
      <DetachedPanelWindow
        key={tab.key}
        title={tab.label}
        x={float.x}
        y={float.y}
        w={float.w}
        h={float.h}
        z={panelFloats.indexOf(float) + 1}
        onFocus={() => floats.focusPanelFloat(tab.key)}
        onMove={(x, y) => {
          // The title bar stays on the stage, or the window could never be taken hold of again.
          const stage = stageSize();
          const place = stage ? clampFloatPosition(x, y, float.w, stage.width, stage.height) : { x, y };
          floats.movePanelFloat(tab.key, place.x, place.y);
        }}
        onResize={(w, h, x, y) => floats.resizePanelFloat(tab.key, w, h, x, y)}
        onDock={() => floats.dockPanel(tab.key)}
      >
        {tab.render(null)}
      </DetachedPanelWindow>
    );
  });
}
