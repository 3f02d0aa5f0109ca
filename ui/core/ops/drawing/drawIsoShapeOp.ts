import type { IsoFace } from '../../raster/isoPixel';
import { isoShapePixels } from '../../raster/isoShapePixels';
import { normalizeIsoShape } from '../../raster/normalizeIsoShape';
import { isRecord } from '../../raster/uncheckedFields';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { drawTargetCel } from './drawTarget';
import { plotOpPixels } from './plotOpPixels';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { reusedCelCopy } from './reusedCelCopy';

const faceKeys = ['top', 'left', 'right'] as const;

/** The message refusing the faces, or null when they are {top, left, right} of colour texts. */
function facesError(faces: unknown): string | null {
  if (!isRecord(faces)) return "faces must be {top, left, right} (omit it for a 1-color wireframe in 'color')";
  const unknownKey = Object.keys(faces).find((key) => !(faceKeys as readonly string[]).includes(key));
  if (unknownKey !== undefined) return `unknown faces key '${unknownKey}'. Accepted: ${faceKeys.join(', ')}`;
  const badKey = faceKeys.find((key) => typeof faces[key] !== 'string');
  return badKey === undefined ? null : `faces.${badKey} must be a color string (hex or transparent)`;
}

/**
 * An isometric cube, cylinder or cone: a one-colour wireframe in color, or
 * shaded faces, optionally with the wireframe's edges drawn over them.
 */
export function drawIsoShapeOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const faces = opField(op, 'faces');
  const hasFaces = faces !== undefined;
  if (hasFaces) {
    const error = facesError(faces);
    if (error) return opFailure(error);
  }
  const edges = opField(op, 'edges');
  const hasEdges = edges !== undefined;
  if (hasEdges) {
    if (typeof edges !== 'string') return opFailure('edges must be a color string (hex or transparent)');
    if (!hasFaces) return opFailure('edges needs faces \u2014 for a plain wireframe pass color without faces');
  }
  const normalized = normalizeIsoShape({
    shape: opField(op, 'shape'),
    x: opField(op, 'x'),
    y: opField(op, 'y'),
    ratio: opField(op, 'ratio'),
    size: opField(op, 'size'),
    chamfer: opField(op, 'chamfer'),
    wire: !hasFaces,
    edges: hasEdges,
  });
  if (!normalized.ok) return opFailure(normalized.error);
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);

  const slot = resolveOpColor(draft, opField(op, 'color'), policy);
  if (typeof slot === 'string') return opFailure(slot);
  const faceSlots: Record<IsoFace, number> = { line: slot, top: slot, left: slot, right: slot };
  if (isRecord(faces)) {
    // A cone draws no top, yet its top colour is still resolved, so the
    // palette policy judges every colour the op names.
    for (const key of faceKeys) {
      const faceSlot = resolveOpColor(draft, faces[key], policy);
      if (typeof faceSlot === 'string') return opFailure(faceSlot);
      faceSlots[key] = faceSlot;
    }
  }
  if (hasEdges) {
    const edgeSlot = resolveOpColor(draft, edges, policy);
    if (typeof edgeSlot === 'string') return opFailure(edgeSlot);
    faceSlots.line = edgeSlot;
  }

  // Only the canvas is walked, so a solid reaching far past it costs no more than one that fits.
  const solidPixels = isoShapePixels(normalized.solid, { x: 0, y: 0, w: width, h: height });
  const points = solidPixels.map(({ x, y, face }) => ({ x, y, slot: faceSlots[face] }));
  const pixels = reusedCelCopy(cel);
  const drawnIn = plotOpPixels(pixels, width, height, points, slot);
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
