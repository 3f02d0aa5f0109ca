import { blankPixels, createCel, getCel } from '../../document/cel';
import type { Cel } from '../../document/document';
import { checkCelTarget } from '../checkCelTarget';
import { opField, type Op } from '../op';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

/**
 * The cel a drawing op writes: the stored one, or a blank one that is only
 * stored when the commit records a change, so a failed or empty op leaves no
 * empty cel behind.
 */
export function drawTargetCel(target: OpTarget, op: Op): Cel | string {
  const layerId = opField(op, 'layerId');
  if (typeof layerId !== 'string') return `layerId must be a string, got: ${plainValueText(layerId)}`;
  const frameId = opField(op, 'frameId');
  if (frameId !== undefined && frameId !== null && typeof frameId !== 'string') {
    return `frameId must be a string, got: ${plainValueText(frameId)}`;
  }
  const document = target.doc;
  const checked = checkCelTarget(document, layerId, frameId);
  if (typeof checked === 'string') return checked;
  return (
    getCel(document, checked.layer.id, checked.frameId) ??
    createCel(checked.layer.id, checked.frameId, blankPixels(document.width, document.height))
  );
}
