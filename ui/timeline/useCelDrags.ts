import { useEffect, useRef, useState, type PointerEvent } from 'react';
import type { SelectionMode } from '../core/document/selectionSet';
import type { CelDragSource, CelDropTarget } from '../editor/celActions';
import type { LayerRow, SnapshotImage } from '../editor/editorSnapshot';
import { selectLayerRange } from '../editor/layerRangeSelection';
import { celDropAllowed, celDropCells, celMoveTarget, type CelMoveDrag } from './celMoveDrop';
import type { GridLocator } from './gridLocator';
import { setPageCursor } from './pageCursor';
import type { CelMoveReport } from './timelinePanelProps';
import type { TimelineModel } from './timelineModel';
import { dragThreshold } from './timelineGeometry';

/** The cel rectangle the timeline holds: layers of its rows and inclusive frame indices. */
export interface CelRange {
  layerIds: readonly string[];
  start: number;
  end: number;
}

/** A rectangle of cels being dragged out from the pressed cel. */
interface RangeDrag {
  aLayerId: string;
  a: number;
  bRow: number;
  b: number;
}

export interface CelDragInputs {
  model: TimelineModel;
  layers: readonly LayerRow[];
  frameRowIds: ReadonlyMap<string, readonly string[]> | null;
  cels: ReadonlyMap<string, SnapshotImage | null>;
  lockedLayerIds: ReadonlySet<string>;
  activeLayerId: string;
  activeFrameId: string;
  frameOrderTargetId: string | null;
  celRange: CelRange | null;
  setCelRange(range: CelRange | null): void;
  locate(): GridLocator;
  onSelectCel(layerId: string, frameId: string): void;
  onLoadCelSelection(layerId: string, frameId: string, mode: SelectionMode): void;
  onDropCels(source: CelDragSource, target: CelDropTarget, copy: boolean): void;
  onCelMoveChange(report: CelMoveReport | null): void;
}

/** The selection mode of a Cmd/Ctrl press on a cel, from the other modifiers. */
export function celSelectionMode(alt: boolean, shift: boolean): SelectionMode {
  if (alt && shift) return 'intersect';
  if (alt) return 'subtract';
  if (shift) return 'add';
  return 'new';
}

/** The cel range between two layers' rows in frame f's row order, over frames a to b. */
function celRangeFor(inputs: CelDragInputs, f: number, p: string | null, q: string | null, a: number, b: number): CelRange {
  const { model, layers, frameRowIds } = inputs;
  const layerIds = selectLayerRange(layers, model.referenceRowIds, frameRowIds ?? undefined, model.frameIds[f] ?? '', p, q);
  return { layerIds, start: Math.min(a, b), end: Math.max(a, b) };
}

function rangeOfDrag(inputs: CelDragInputs, drag: RangeDrag): CelRange {
  return celRangeFor(inputs, drag.a, drag.aLayerId, inputs.model.layerAt(drag.bRow, drag.a)?.id ?? null, drag.a, drag.b);
}

/** Where a cel drag would land and whether it may. */
function moveTargetOf(inputs: CelDragInputs, drag: CelMoveDrag) {
  if (!drag.over) return null;
  const { model, lockedLayerIds } = inputs;
  const target = celMoveTarget(drag, drag.over);
  const exists = (layerId: string) => model.layer(layerId) !== undefined;
  const allowed = celDropAllowed(drag.layerId, target.layerId, drag.copy, exists, lockedLayerIds);
  return { target, allowed };
}

const commandKey = (event: { metaKey: boolean; ctrlKey: boolean }) =>
  /Mac|iPhone|iPad/.test(navigator.platform) ? event.metaKey : event.ctrlKey;

/**
 * Selecting, moving and copying cels with the pointer: a press and drag draws a cel range, a
 * press inside a one-layer range picks its cels up and drops them where the pointer is released
 * (Alt copies), a Shift-press extends from the active cel, a Cmd/Ctrl-press loads the cel's
 * pixels as the selection.
 */
export function useCelDrags(inputs: CelDragInputs) {
  const latest = useRef(inputs);
  useEffect(() => {
    latest.current = inputs;
  });
  const [rangeDrag, setRangeDrag] = useState<RangeDrag | null>(null);
  const [move, setMove] = useState<CelMoveDrag | null>(null);
  const moveRef = useRef<CelMoveDrag | null>(null);
  const rangeRef = useRef<RangeDrag | null>(null);
  const updateMove = (next: CelMoveDrag | null) => {
    moveRef.current = next;
    setMove(next);
  };
  const updateRange = (next: RangeDrag | null) => {
    rangeRef.current = next;
    setRangeDrag(next);
  };

  /** Follows the pointer to the cel under it. */
  const pointOver = (clientX: number, clientY: number) => {
    const locator = latest.current.locate();
    const fi = locator.frameAt(clientX);
    const row = locator.rowAt(clientY);
    return { fi, row };
  };

  const moving = move !== null;
  const ranging = rangeDrag !== null;
  useEffect(() => {
    if (!moving && !ranging) return;
    const onMove = (event: globalThis.PointerEvent) => {
      const { fi, row } = pointOver(event.clientX, event.clientY);
      const range = rangeRef.current;
      if (range) {
        const next = { ...range, b: fi ?? range.b, bRow: row ?? range.bRow };
        if (next.b !== range.b || next.bRow !== range.bRow) updateRange(next);
        return;
      }
      const drag = moveRef.current;
      if (!drag) return;
      const active = drag.active || Math.abs(event.clientX - drag.startX) > dragThreshold || Math.abs(event.clientY - drag.startY) > dragThreshold;
      const layer = fi === null || row === null ? undefined : latest.current.model.layerAt(row, fi);
      const over = layer && fi !== null ? { layerId: layer.id, fi } : drag.over;
      updateMove({ ...drag, active, copy: event.altKey, over });
    };
    const onUp = (event: globalThis.PointerEvent) => {
      const { model, setCelRange, onSelectCel, onDropCels } = latest.current;
      const range = rangeRef.current;
      if (range) {
        const { fi, row } = pointOver(event.clientX, event.clientY);
        const end = { ...range, b: fi ?? range.b, bRow: row ?? range.bRow };
        const pressedLayer = model.layerAt(end.bRow, end.a)?.id;
        updateRange(null);
        if (end.b === end.a && pressedLayer === end.aLayerId) {
          onSelectCel(end.aLayerId, model.frameIds[end.a]);
          setCelRange({ layerIds: [end.aLayerId], start: end.a, end: end.a });
        } else {
          setCelRange(rangeOfDrag(latest.current, end));
        }
        return;
      }
      const drag = moveRef.current;
      updateMove(null);
      if (!drag) return;
      if (!drag.active) {
        onSelectCel(drag.layerId, model.frameIds[drag.press]);
        setCelRange({ layerIds: [drag.layerId], start: drag.press, end: drag.press });
        return;
      }
      const result = moveTargetOf(latest.current, { ...drag, copy: event.altKey });
      if (!result) return;
      const { target, allowed } = result;
      if (event.altKey || target.layerId !== drag.layerId || target.first !== drag.start) {
        const frameIds = model.frameIds.slice(drag.start, drag.end + 1);
        onDropCels({ layerId: drag.layerId, frameIds }, { layerId: target.layerId, frameIndex: target.first }, event.altKey);
        if (allowed) {
          const last = Math.min(target.first + target.length - 1, model.frameCount - 1);
          setCelRange({ layerIds: [target.layerId], start: target.first, end: last });
        }
      }
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [moving, ranging]);

  // What the drag would do: the page cursor and the status bar's report.
  const moveTarget = move?.active ? moveTargetOf(inputs, move) : null;
  const dropCells = moveTarget?.allowed && move ? celDropCells(move, moveTarget.target, inputs.model.frameIds, inputs.cels) : null;
  const blocked = moveTarget !== null && !moveTarget.allowed;
  const copying = move?.copy ?? false;
  const reportKey = moveTarget && move ? `${moveTarget.target.layerId}:${moveTarget.target.first}:${copying}:${blocked}:${dropCells?.replaced.join(',') ?? ''}` : '';
  useEffect(() => {
    if (!move?.active) return;
    setPageCursor(blocked ? 'not-allowed' : copying ? 'copy' : 'grabbing');
    return () => setPageCursor(null);
  }, [move?.active, blocked, copying]);
  useEffect(() => {
    const drag = moveRef.current;
    if (reportKey === '' || !drag?.over) {
      latest.current.onCelMoveChange(null);
      return;
    }
    const result = moveTargetOf(latest.current, drag);
    if (!result) return;
    const replaced = result.allowed ? celDropCells(drag, result.target, latest.current.model.frameIds, latest.current.cels).replaced : [];
    latest.current.onCelMoveChange({
      over: { layerId: result.target.layerId, frameIndex: result.target.first },
      replaced: replaced.length,
      replacedAt: replaced.length === 1 ? replaced[0] : null,
      copy: drag.copy,
      blocked: !result.allowed,
    });
  }, [reportKey]);

  /** A primary press on the cel at display row `row`, frame `fi`, showing layer `layerId`. */
  const onCelPointerDown = (event: PointerEvent, layerId: string, fi: number, row: number) => {
    if (event.button !== 0) return;
    const { model, activeLayerId, activeFrameId, celRange, frameOrderTargetId, setCelRange, onLoadCelSelection } = latest.current;
    if (frameOrderTargetId !== null) return;
    const frameId = model.frameIds[fi];
    if (commandKey(event)) {
      event.preventDefault();
      onLoadCelSelection(layerId, frameId, celSelectionMode(event.altKey, event.shiftKey));
      return;
    }
    const activeFi = model.frameIds.indexOf(activeFrameId);
    if (event.shiftKey && activeFi >= 0 && model.rowIdsOf(frameId).includes(activeLayerId)) {
      event.preventDefault();
      setCelRange(celRangeFor(latest.current, fi, activeLayerId, layerId, activeFi, fi));
      return;
    }
    if (celRange && celRange.layerIds.length === 1 && celRange.layerIds[0] === layerId && fi >= celRange.start && fi <= celRange.end) {
      updateMove({
        layerId,
        start: celRange.start,
        end: celRange.end,
        press: fi,
        startX: event.clientX,
        startY: event.clientY,
        active: false,
        copy: event.altKey,
        over: null,
      });
      return;
    }
    updateRange({ aLayerId: layerId, a: fi, bRow: row, b: fi });
  };

  /** The pointer entered a cel: a range drag grows to it. */
  const onCelEnter = (fi: number, row: number) => {
    const range = rangeRef.current;
    if (range && (range.b !== fi || range.bRow !== row)) updateRange({ ...range, b: fi, bRow: row });
  };

  /** Ends any cel drag without acting, as when a part band drag takes over. */
  const cancel = () => {
    updateRange(null);
    updateMove(null);
  };

  /** After an autoscroll step: the range's end follows the pointer that stood still. */
  const followPointer = (clientX: number, clientY: number) => {
    const range = rangeRef.current;
    if (!range) return;
    const { fi, row } = pointOver(clientX, clientY);
    updateRange({ ...range, b: fi ?? range.b, bRow: row ?? range.bRow });
  };

  return {
    /** The range being dragged out, shown in place of the cel range while it lasts. */
    draggedRange: rangeDrag ? rangeOfDrag(inputs, rangeDrag) : null,
    rangeDragging: rangeDrag !== null,
    move,
    moveSource: move?.active && !move.copy ? { layerId: move.layerId, start: move.start, end: move.end } : null,
    dropCells,
    onCelPointerDown,
    onCelEnter,
    followPointer,
    cancel,
  };
}
