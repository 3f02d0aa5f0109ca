import { getCel, linkedFrameIds } from '../../document/cel';
import { replaceCelsCommand } from '../../document/celCommands';
import { celEditRefusal } from '../../document/celEditRefusal';
import type { Cel, Document, Frame } from '../../document/document';
import { addFramesCommand } from '../../document/frameCommands';
import type { HistoryCommand } from '../../document/historyCommand';
import type { Layer } from '../../document/layer';
import type { CelImage } from '../../document/pixelCommands';
import { newId } from '../../document/recordId';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import { layerLockRefusal } from '../layerLockRefusal';
import type { Op } from '../op';
import { opFailure, type OpFailureResult, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { celLayer } from './celLayerParams';
import { givenParam, listedFrames, positionParam } from './frameParams';
import { imageCopies } from './imageCopies';
import { recordSteps } from './recordSteps';
import { rederiveTweensAfterCelEdits } from './rederiveTweensAfterCelEdits';

type TransferName = 'moveCels' | 'copyCels';

/** Moves a block of cels of a layer to the frames from the target index on, appending frames past the end. */
export const moveCelsOp = (target: OpTarget, op: Op): OpResult => transferCels(target, op, 'moveCels');

/** Copies a block of cels like moveCels, leaving the source cels where they are. */
export const copyCelsOp = (target: OpTarget, op: Op): OpResult => transferCels(target, op, 'copyCels');

function transferCels(target: OpTarget, op: Op, name: TransferName): OpResult {
  const document = target.doc;
  const moving = name === 'moveCels';
  const source = celLayer(document, op, 'layerId');
  if (isOpFailure(source)) return source;
  const destination = dropLayer(document, op, source);
  if (isOpFailure(destination)) return destination;
  for (const layer of moving ? [destination, source] : [destination]) {
    const locked = layerLockRefusal(document, layer);
    if (locked) return opFailure(locked);
  }
  const block = listedFrames(document, op, name, true);
  if (isOpFailure(block)) return block;
  const start = positionParam(op, 'targetFrameIndex', document.frames.length, 'target out of range');
  if (isOpFailure(start)) return start;
  // `changed` is the block's length whether or not anything had to move.
  const blockLength = block.high - block.low + 1;
  if (moving && destination === source && start === block.low) return { ok: true, changed: blockLength };

  const sources = document.frames.slice(block.low, block.high + 1);
  const destinations = sources.map((_, k) => document.frames[start + k]).filter((frame) => frame !== undefined);
  const refusal =
    destinations.map((frame) => celEditRefusal(document, destination.id, frame.id)).find(Boolean) ??
    (moving ? sources.map((frame) => celEditRefusal(document, source.id, frame.id)).find(Boolean) : null);
  if (refusal) return opFailure(refusal);

  const { removed, added, appended, appendedCels } = planTransfer(
    document,
    sources,
    start,
    source,
    destination,
    placedImage(document, source, destination, block.ids, moving),
  );
  if (moving) {
    for (const frame of sources) {
      const sourceCel = getCel(document, source.id, frame.id);
      if (sourceCel && !removed.includes(sourceCel)) removed.push(sourceCel);
    }
  }

  const edits: HistoryCommand[] = [];
  if (removed.length > 0 || added.length > 0) edits.push(replaceCelsCommand(removed, added, name));
  if (appended.length > 0) edits.push(addFramesCommand(appended, appendedCels, document.frames.length));
  if (edits.length === 0) return { ok: true, changed: blockLength };
  const rederived = rederiveTweensAfterCelEdits(document, edits);
  if (typeof rederived === 'string') return opFailure(rederived);
  recordSteps(target, [...edits, ...rederived], name);
  return { ok: true, changed: blockLength };
}

interface CelTransfer {
  removed: Cel[];
  added: Cel[];
  appended: Frame[];
  appendedCels: Cel[];
}

/**
 * Where each source frame's cel lands: the frame at the start index plus its
 * place in the block, whose present cel gives way; past the last frame a new
 * frame with the source frame's duration is appended. An empty source frame
 * leaves its destination empty.
 */
function planTransfer(
  document: Document,
  sources: readonly Frame[],
  start: number,
  source: Layer,
  destination: Layer,
  imageFor: (cel: Cel) => CelImage,
): CelTransfer {
  const plan: CelTransfer = { removed: [], added: [], appended: [], appendedCels: [] };
  sources.forEach((frame, k) => {
    const sourceCel = getCel(document, source.id, frame.id);
    const image = sourceCel && imageFor(sourceCel);
    const landing = document.frames[start + k] as Frame | undefined;
    if (landing) {
      const present = getCel(document, destination.id, landing.id);
      if (present) plan.removed.push(present);
      if (image) plan.added.push({ layerId: destination.id, frameId: landing.id, ...image });
      return;
    }
    const fresh: Frame = { id: newId('frame'), durationMs: frame.durationMs };
    plan.appended.push(fresh);
    if (image) plan.appendedCels.push({ layerId: destination.id, frameId: fresh.id, ...image });
  });
  return plan;
}

/** The layer the cels land on: the named one, else the source layer; never a group. */
function dropLayer(document: Document, op: Op, source: Layer): Layer | OpFailureResult {
  if (!givenParam(op, 'targetLayerId')) return source;
  const layer = namedLayer(document, op, 'targetLayerId');
  if (isOpFailure(layer) || layer.kind !== 'group') return layer;
  return opFailure(`cannot drop cels on a group: ${layer.name}`);
}

/**
 * The image a moved or copied cel shows at its destination. A move on its
 * own layer keeps the image; a move to another layer takes the image along
 * when its whole link group is in the block; otherwise each source image
 * gets one copy, shared by the cels that showed it.
 */
function placedImage(
  document: Document,
  source: Layer,
  destination: Layer,
  blockIds: readonly string[],
  moving: boolean,
): (cel: Cel) => CelImage {
  const copyOf = imageCopies();
  const inBlock = new Set(blockIds);
  const own = (cel: Cel): CelImage => ({ imageId: cel.imageId, pixels: cel.pixels });
  if (!moving) return copyOf;
  if (destination === source) return own;
  return (cel) =>
    linkedFrameIds(document, source.id, cel.frameId).every((frameId) => inBlock.has(frameId)) ? own(cel) : copyOf(cel);
}
