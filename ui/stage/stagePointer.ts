import type { Point } from '../core/document/point';
import type { SelectionMode } from '../core/document/selectionSet';
import { shapeTools } from '../editor/toolTables';
import type { CanvasStageCallbacks } from './canvasStageProps';
import { cellOnCanvas } from './pointerCell';
import { noModifiers, type PointerModifiers } from './pointerModifiers';
import { DraftStageReports } from './pointerMachines/draftStageReports';
import { EyedropMachine } from './pointerMachines/eyedropMachine';
import { FillMachine } from './pointerMachines/fillMachine';
import { FloatingDragMachine } from './pointerMachines/floatingDragMachine';
import { GradientMachine } from './pointerMachines/gradientMachine';
import { IsoSolidMachine } from './pointerMachines/isoSolidMachine';
import { LassoMachine } from './pointerMachines/lassoMachine';
import { MoveToolMachine } from './pointerMachines/moveToolMachine';
import { commitPendingWork } from './pointerMachines/pendingWorkCommit';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachines/pointerMachine';
import { PolylineMachine } from './pointerMachines/polylineMachine';
import { SelectionDragMachine } from './pointerMachines/selectionDragMachine';
import { ShapeMachine } from './pointerMachines/shapeMachine';
import { SliceMachine, type SliceDragKind } from './pointerMachines/sliceMachine';
import { StrokeMachine } from './pointerMachines/strokeMachine';
import { SymmetryAxisMachine } from './pointerMachines/symmetryAxisMachine';
import { TextMachine } from './pointerMachines/textMachine';
import { WandMachine } from './pointerMachines/wandMachine';
import type { SliceHandle } from './sliceHandles';
import { idleDrafts, type StageDrafts } from './toolDrafts';

/** One machine of each tool family, kept by one pointer. */
interface PointerMachines {
  stroke: StrokeMachine;
  eyedrop: EyedropMachine;
  fill: FillMachine;
  shape: ShapeMachine;
  gradient: GradientMachine;
  polyline: PolylineMachine;
  isoSolid: IsoSolidMachine;
  text: TextMachine;
  lasso: LassoMachine;
  selectionDrag: SelectionDragMachine;
  wand: WandMachine;
  moveTool: MoveToolMachine;
  floatingDrag: FloatingDragMachine;
  slice: SliceMachine;
  symmetryAxis: SymmetryAxisMachine;
}

type MachineName = keyof PointerMachines;

/** Where a tool's presses on the canvas go. */
interface ToolRoute {
  /** The machine that takes a left press (by the tool's options where it has several), or none: the tool's own handles take its presses. */
  machine: MachineName | ((view: StagePointerView) => MachineName) | null;
  /** Alt held at the press picks colours instead. */
  altPicks?: true;
  /** A press near a symmetry axis reaches the tool, not the axis. */
  overAxes?: true;
}

function route(tool: string, machine: ToolRoute['machine'], more: Omit<ToolRoute, 'machine'> = {}): [string, ToolRoute] {
  return [tool, { machine, ...more }];
}

/** Every tool whose presses on the canvas do something of their own; any other tool paints freehand. */
const toolRoutes: ReadonlyMap<string, ToolRoute> = new Map([
  route('pen', 'stroke', { altPicks: true }),
  route('eraser', 'stroke', { altPicks: true }),
  route('fill', 'fill', { altPicks: true }),
  route('gradient', 'gradient', { altPicks: true }),
  route('lasso-fill', 'lasso'),
  route('eyedropper', 'eyedrop'),
  ...[...shapeTools.keys()].map((tool) => route(tool, 'shape')),
  route('polyline', 'polyline'),
  route('isoShape', 'isoSolid'),
  route('text', 'text'),
  route('select-rect', 'selectionDrag'),
  route('select-lasso', (view) => (view.lassoSelectMode === 'polygon' ? 'lasso' : 'selectionDrag')),
  route('select-wand', 'wand'),
  route('slice', 'slice', { overAxes: true }),
  route('move', 'moveTool'),
  route('transform', null),
  route('puppet', null),
  route('mesh', null),
]);

const freehandRoute: ToolRoute = { machine: 'stroke' };

/** What the cursor rule reads of the pointer's state. */
export interface PointerCursorState {
  keys: PointerModifiers;
  hoverCell: Point | null;
  hoverCanvas: Point | null;
  drawing: boolean;
  eyedropping: boolean;
  symmetryDrag: boolean;
  sliceDrag: { kind: SliceDragKind; handle: SliceHandle | null } | null;
  selectionDragMode: SelectionMode | null;
}

/**
 * Turns mouse and key input on the drawing surface into editor actions. A left press on the canvas
 * goes to floating pixels while there are any, else to a symmetry axis within reach, else to the
 * machine the current tool's row names; every later event goes to all the machines, and each acts
 * on its own gesture or draft only. The machines hand every change of the drafts to the stage to
 * paint and reach the document only through the callbacks. Each event costs what it touches: a
 * cell test, a draft update, one call.
 */
export class StagePointer {
  private drafts: StageDrafts = idleDrafts;
  private hoverCell: Point | null = null;
  private hoverCanvas: Point | null = null;
  private suppressMenu = false;
  private keys: PointerModifiers = noModifiers;
  private shownTool: string | null = null;
  private readonly reports = new DraftStageReports();
  private readonly machines: PointerMachines;
  /** Every machine, in the order they see the events they share. */
  private readonly all: readonly PointerMachine[];

  constructor(
    private readonly source: () => { view: StagePointerView; callbacks: CanvasStageCallbacks },
    private readonly onDraftsChange: (drafts: StageDrafts) => void,
  ) {
    const context: PointerMachineContext = {
      source,
      drafts: () => this.drafts,
      setDrafts: (patch) => this.setDrafts(patch),
    };
    const floatingDrag = new FloatingDragMachine(context);
    this.machines = {
      lasso: new LassoMachine(context),
      symmetryAxis: new SymmetryAxisMachine(context),
      slice: new SliceMachine(context),
      wand: new WandMachine(context),
      moveTool: new MoveToolMachine(context, floatingDrag),
      selectionDrag: new SelectionDragMachine(context, floatingDrag),
      shape: new ShapeMachine(context),
      floatingDrag,
      eyedrop: new EyedropMachine(context),
      stroke: new StrokeMachine(context),
      polyline: new PolylineMachine(context),
      isoSolid: new IsoSolidMachine(context),
      gradient: new GradientMachine(context),
      text: new TextMachine(context),
      fill: new FillMachine(context),
    };
    this.all = Object.values(this.machines);
  }

  get currentDrafts(): StageDrafts {
    return this.drafts;
  }

  /** Whether the next context menu on the canvas must stay shut (a right press just ended a draft); reading clears it. */
  takeSuppressedMenu(): boolean {
    const suppressed = this.suppressMenu;
    this.suppressMenu = false;
    return suppressed;
  }

  cursorState(): PointerCursorState {
    const { stroke, eyedrop, symmetryAxis, slice } = this.machines;
    return {
      keys: this.keys,
      hoverCell: this.hoverCell,
      hoverCanvas: this.hoverCanvas,
      drawing: stroke.drawing,
      eyedropping: eyedrop.eyedropping,
      symmetryDrag: symmetryAxis.draggingAxis,
      sliceDrag: slice.dragShown,
      selectionDragMode: this.drafts.selectionDrag?.mode ?? null,
    };
  }

  /** Called after every render: another tool drops the drafts that are not its own, another tab or size the iso draft. */
  syncView(): void {
    const { view } = this.source();
    const toolChanged = this.shownTool !== null && view.tool !== this.shownTool;
    for (const machine of this.all) machine.sync?.(view, toolChanged);
    this.shownTool = view.tool;
  }

  /** Closes the text box without stamping. */
  closeTextBox(): void {
    this.machines.text.close();
  }

  /** A press on the canvas: see the class comment and the table of routes for where it goes. */
  press(input: StagePointerInput): void {
    const { view } = this.source();
    this.keys = input.keys;
    const toolRoute = toolRoutes.get(view.tool) ?? freehandRoute;
    const name = typeof toolRoute.machine === 'function' ? toolRoute.machine(view) : toolRoute.machine;
    const machine: PointerMachine | null = name === null ? null : this.machines[name];
    if (input.button !== 0) {
      machine?.pressOtherButton?.(input);
      return;
    }
    if (!machine) return;
    if (view.floating) this.machines.floatingDrag.press(input);
    else if (!toolRoute.overAxes && this.machines.symmetryAxis.reaches(input)) this.machines.symmetryAxis.press(input);
    else if (toolRoute.altPicks && input.keys.alt) this.machines.eyedrop.pressHeld(input);
    else machine.press?.(input);
  }

  /** A move over the canvas. */
  move(input: StagePointerInput): void {
    const taker = this.all.find((machine) => machine.move?.(input) ?? false);
    if (taker?.keepsHoverWhileDragging) return;
    const { view } = this.source();
    this.keys = input.keys;
    this.hoverCell = cellOnCanvas(input.cell, view.width, view.height) ? input.cell : null;
    this.hoverCanvas = input.canvas;
  }

  /** The button released over the canvas. */
  release(input: StagePointerInput): void {
    for (const machine of this.all) machine.release?.(input);
  }

  leave(): void {
    this.hoverCell = null;
    this.hoverCanvas = null;
    for (const machine of this.all) machine.leave?.();
  }

  /** A mouse move anywhere; `overCanvas` when the canvas's own handler saw it too. */
  windowMove(input: StagePointerInput, overCanvas: boolean): void {
    for (const machine of this.all) machine.windowMove?.(input, overCanvas);
  }

  /** A mouse button released anywhere, after the canvas's own handler when it was over the canvas. */
  windowUp(input: StagePointerInput, overCanvas: boolean): void {
    for (const machine of this.all) machine.windowUp?.(input, overCanvas);
  }

  /**
   * A mouse button pressed anywhere, before anything else sees it. A right press ends the open
   * draft (and keeps the menu that follows shut); a left press commits an iso solid's height, or,
   * outside everything that shields the stage, what is still floating, transformed or armed.
   */
  windowDown(input: StagePointerInput, shielded: boolean): void {
    if (input.button === 2) {
      let ended = false;
      for (const machine of this.all) ended = (machine.endDraft?.() ?? false) || ended;
      if (ended) this.suppressMenu = true;
      return;
    }
    if (input.button !== 0) return;
    if (this.all.some((machine) => machine.pressAnywhere?.(input) ?? false)) return;
    const { view, callbacks } = this.source();
    commitPendingWork(view, callbacks, input.cell, shielded, this.machines.floatingDrag);
  }

  /** A key pressed or released anywhere; true when a draft or drag took it. */
  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    this.keys = keys;
    return this.all.some((machine) => machine.key?.(key, down, keys) ?? false);
  }

  /** A double click near a chosen symmetry axis puts the axes back in the middle. */
  doubleClick(input: StagePointerInput): void {
    this.machines.symmetryAxis.doubleClick(input);
  }

  private setDrafts(patch: Partial<StageDrafts>): void {
    this.drafts = { ...this.drafts, ...patch };
    const { view, callbacks } = this.source();
    this.reports.report(this.drafts, view, callbacks);
    this.onDraftsChange(this.drafts);
  }
}
