/** The tools that paint with the current colour; picking a colour hands back to the last one used. */
export const colorTools: ReadonlySet<string> = new Set([
  'pen',
  'fill',
  'gradient',
  'line',
  'polyline',
  'rect',
  'rect-fill',
  'ellipse',
  'ellipse-fill',
]);

/** Tools that run an editing session of their own, which choosing a colour must not end. */
const sessionTools: ReadonlySet<string> = new Set(['transform', 'puppet', 'mesh']);

export interface ColorToolState {
  /** The user asked for the return (a setting). */
  enabled: boolean;
  currentTool: string;
  lastColorTool: string;
  /** Pixels are floating: a tool switch would drop them into the picture. */
  floating: boolean;
  /** A tool key is held: the tool shown is only borrowed. */
  springHeld: boolean;
}

/**
 * The tool to go back to after the palette panel set a drawing colour, or null to stay: only when
 * asked for, from a tool that does not paint, and never out of a session, floating pixels or a
 * borrowed tool.
 */
export function colorToolToReturnTo(state: ColorToolState): string | null {
  const { enabled, currentTool, floating, springHeld } = state;
  if (!enabled || colorTools.has(currentTool) || sessionTools.has(currentTool) || floating || springHeld) return null;
  return state.lastColorTool;
}
