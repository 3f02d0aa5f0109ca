import { countAgentOps } from '../core/document/agentActivity';
import { applyOpsTransaction, countAppliedOps, type OpsTransactionResult } from '../core/ops/applyOpsTransaction';
import { executeOp } from '../core/ops/executeOp';
import { opName, type Op } from '../core/ops/op';
import type { OpResult } from '../core/ops/opResult';
import { refuseGuiSelectionMask } from '../core/ops/refuseGuiSelectionMask';
import type { BridgeContext } from '../editor/bridgeContext';
import { noteAgentEdit } from './agentUndoStep';
import { checkPixelListsInSlices, manyPixels } from './pixelListsInSlices';
import { isOpObject, prepareAgentOp } from './prepareAgentOp';
import { resolveTarget, type AgentTarget } from './resolveTarget';
import { noteSaveBaseline, rootHistory } from './saveBaselines';

/*
 * The agent's edits. Each runs to its end in one task, so no other request ever sees half of
 * one; each lands in the target tab's history as one step that the user's Ctrl+Z takes back.
 */

type Params = Readonly<Record<string, unknown>>;

const notAnOp = 'unknown op (see ulo_describe / the op catalog for valid shapes)';

/** An op aimed at a background document may not use the live selection, which belongs to the active one. */
function refuseForeignSelection(op: Op, target: AgentTarget): void {
  const refusal = refuseGuiSelectionMask(op, target.active);
  if (refusal) throw new Error(refusal);
}

/** A canvas resize of the document the user looks at puts a pending move back first: its pixels belong to the old canvas. */
function foldMoveBeforeResize(ops: readonly Op[], target: AgentTarget, context: BridgeContext): void {
  if (target.active && ops.some((op) => opName(op) === 'resizeCanvas')) context.foldMoveSession();
}

export function applyAgentOp(context: BridgeContext, params: Params): OpResult {
  const target = resolveTarget(context, params.documentId);
  const op = params.op;
  if (!isOpObject(op)) throw new Error(notAnOp);
  refuseForeignSelection(op, target);
  foldMoveBeforeResize([op], target, context);
  noteSaveBaseline(target.editor);
  const stepBefore = target.editor.latestStep;
  const result = executeOp(target.editor, prepareAgentOp(op, context));
  noteAgentEdit(target.editor, stepBefore);
  if (!result.ok) throw new Error(result.error);
  countAgentOps(rootHistory(target.editor).doc, 1);
  context.afterChange();
  return result;
}

type AppliedOps = Extract<OpsTransactionResult, { ok: true }>;

/**
 * Applies the ops as one transaction, one step of the target's history, all or nothing. Ops that
 * carry many pixels have their pixel lists checked between frames first; the transaction itself
 * then runs in one task as every other request's does, against the document as it stands then,
 * with what the user did meanwhile recorded before it, and the answer is the same either way.
 */
export function applyAgentOps(context: BridgeContext, params: Params): AppliedOps | Promise<AppliedOps> {
  if (!manyPixels(params.ops)) return applyOpsNow(context, params);
  return checkPixelListsInSlices(params.ops).then(() => {
    // A stroke the user began meanwhile is recorded first, as at the start of any request.
    context.finishOpenStroke();
    return applyOpsNow(context, params);
  });
}

function applyOpsNow(context: BridgeContext, params: Params): AppliedOps {
  const target = resolveTarget(context, params.documentId);
  const ops = params.ops ?? [];
  if (!Array.isArray(ops)) throw new Error('params.ops must be an array of ops');
  ops.forEach((op, index) => {
    if (!isOpObject(op)) throw new Error(`op[${index}] is not an op object — ${notAnOp}`);
  });
  const list = ops as Op[];
  for (const op of list) refuseForeignSelection(op, target);
  foldMoveBeforeResize(list, target, context);
  noteSaveBaseline(target.editor);
  const prepared = list.map((op) => prepareAgentOp(op, context));
  const stepBefore = target.editor.latestStep;
  const result = applyOpsTransaction(target.editor, prepared);
  noteAgentEdit(target.editor, stepBefore);
  // Ops that ran before a failure count as the agent's work, though the transaction rolled them back.
  countAgentOps(rootHistory(target.editor).doc, countAppliedOps(result));
  context.afterChange();
  if (!result.ok) throw new Error(`op[${result.failedIndex}] failed: ${result.error} (transaction rolled back)`);
  return result;
}

function stepHistory(context: BridgeContext, params: Params, direction: 'undo' | 'redo'): boolean {
  const target = resolveTarget(context, params.documentId);
  if (target.active) context.foldMoveSession();
  noteSaveBaseline(target.editor);
  const stepped = direction === 'undo' ? target.editor.undo() : target.editor.redo();
  if (stepped) context.afterChange();
  return stepped;
}

export function undoAgentStep(context: BridgeContext, params: Params): { undone: boolean } {
  return { undone: stepHistory(context, params, 'undo') };
}

export function redoAgentStep(context: BridgeContext, params: Params): { redone: boolean } {
  return { redone: stepHistory(context, params, 'redo') };
}
