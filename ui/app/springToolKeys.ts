import type { KeyPress } from '../editor/accelerator';

/** A tool key's target: one tool, or a flyout group whose tools the key cycles through. */
type ToolKeyTarget = { tool: string } | { group: string };

/** The tool keys in the order they are tested. */
export const toolKeyTable: readonly [string, ToolKeyTarget][] = [
  ['tool.pen', { tool: 'pen' }],
  ['tool.eraser', { tool: 'eraser' }],
  ['tool.fill', { group: 'fill' }],
  ['tool.eyedropper', { tool: 'eyedropper' }],
  ['tool.selectRect', { tool: 'select-rect' }],
  ['tool.selectLasso', { tool: 'select-lasso' }],
  ['tool.selectWand', { tool: 'select-wand' }],
  ['tool.slice', { tool: 'slice' }],
  ['tool.text', { tool: 'text' }],
  ['tool.line', { group: 'line' }],
  ['tool.isoShape', { tool: 'isoShape' }],
  ['tool.shapeRect', { group: 'rect' }],
  ['tool.shapeEllipse', { group: 'ellipse' }],
  ['tool.transform', { tool: 'transform' }],
  ['tool.puppet', { tool: 'puppet' }],
  ['tool.mesh', { tool: 'mesh' }],
  ['tool.move', { tool: 'move' }],
  ['tool.zoom', { tool: 'zoom' }],
  ['tool.hand', { tool: 'hand' }],
];

export const toolFlyoutGroups: ReadonlyMap<string, readonly string[]> = new Map([
  ['fill', ['fill', 'gradient', 'lasso-fill']],
  ['line', ['line', 'polyline']],
  ['rect', ['rect', 'rect-fill']],
  ['ellipse', ['ellipse', 'ellipse-fill']],
]);

/** Tools a key switches to for good, never only while held: they open sessions of their own. */
export const directSwitchTools: ReadonlySet<string> = new Set(['text', 'transform', 'puppet', 'mesh', 'isoShape']);

/** A hold shorter than this is a tap: the new tool stays. */
export const springTapMs = 300;

export interface SpringToolHost {
  matches(event: KeyPress, command: string): boolean;
  currentTool(): string;
  /** Sets the tool without closing anything the old one left open. */
  setToolDirect(tool: string): void;
  /** Chooses a tool for good, closing what the old one left open. */
  switchTool(tool: string): void;
  /** A tap kept the new tool: close what the previous one left open. */
  commitTap(previous: string): void;
  toolAvailable(tool: string): boolean;
}

/** A tool key held down: the tool it replaced comes back on release unless it was a tap. */
interface Spring {
  previous: string;
  tool: string;
  code: string;
  pressedAt: number;
  used: boolean;
}

export type SpringKeyEvent = KeyPress & Pick<KeyboardEvent, 'code' | 'repeat'>;

/**
 * The tool keys: a quick tap switches to the tool and stays, holding the key switches only while
 * it is held. Flyout groups remember the tool last used in them, and their key cycles through the
 * group when one of its tools is current.
 */
export class SpringToolKeys {
  private spring: Spring | null = null;
  private readonly remembered = new Map<string, string>();

  constructor(private readonly host: SpringToolHost) {}

  get held(): boolean {
    return this.spring !== null;
  }

  /** After every render: the current tool becomes its group's remembered tool. */
  noteCurrentTool(tool: string): void {
    for (const [group, tools] of toolFlyoutGroups) if (tools.includes(tool)) this.remembered.set(group, tool);
  }

  /** Handles a tool key's press; true when the key chose a tool. */
  keyDown(event: SpringKeyEvent, now: number): boolean {
    if (event.repeat) return false;
    const row = toolKeyTable.find(([command]) => this.host.matches(event, command));
    if (!row) return false;
    const current = this.host.currentTool();
    const next = this.resolve(row[1], current);
    if (!this.host.toolAvailable(next) || this.spring !== null || next === current) return true;
    if (directSwitchTools.has(current) || directSwitchTools.has(next)) {
      this.host.switchTool(next);
      return true;
    }
    this.spring = { previous: current, tool: next, code: event.code, pressedAt: now, used: false };
    this.host.setToolDirect(next);
    return true;
  }

  keyUp(event: Pick<KeyboardEvent, 'code'>, now: number): void {
    if (this.spring && event.code === this.spring.code) this.release(now, false);
  }

  /** A press of the pointer while the key is held: the held tool was used, so it springs back. */
  pointerDown(): void {
    if (this.spring) this.spring.used = true;
  }

  /** Leaving the window lets go of the key as if it had been held long. */
  blur(now: number): void {
    if (this.spring) this.release(now, true);
  }

  private resolve(target: ToolKeyTarget, current: string): string {
    if ('tool' in target) return target.tool;
    const tools = toolFlyoutGroups.get(target.group) ?? [];
    const at = tools.indexOf(current);
    if (at >= 0) return tools[(at + 1) % tools.length];
    return this.remembered.get(target.group) ?? tools[0];
  }

  private release(now: number, fromBlur: boolean): void {
    const spring = this.spring;
    this.spring = null;
    if (!spring || this.host.currentTool() !== spring.tool) return;
    if (fromBlur || spring.used || now - spring.pressedAt > springTapMs) this.host.setToolDirect(spring.previous);
    else this.host.commitTap(spring.previous);
  }
}
