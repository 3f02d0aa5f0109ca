import type { Document } from '../../document/document';
import { uniqueNameParam } from './uniqueNameParam';

/** The trimmed ramp name, or the message that refuses it; `exceptId` is the ramp being renamed. */
export function checkRampName(
  document: Pick<Document, 'ramps'>,
  value: unknown,
  exceptId?: string,
): { name: string } | string {
  return uniqueNameParam(value, document.ramps, 'ramp', { exceptId });
}
