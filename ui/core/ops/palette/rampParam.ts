import type { Document } from '../../document/document';
import type { Ramp } from '../../document/ramp';
import { plainValueText } from '../../document/plainValueText';

/** The ramp the id names, or the message that refuses it. */
export function rampParam(document: Pick<Document, 'ramps'>, rampId: unknown): Ramp | string {
  const ramp = document.ramps.find((candidate) => candidate.id === rampId);
  return ramp ?? `unknown ramp: ${plainValueText(rampId)}`;
}
