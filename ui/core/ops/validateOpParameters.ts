import { opName, type Op } from './op';
import { opRegistryEntry, opsAcceptingParameter } from './opRegistry';
import { opTextLengthProblem } from './opTextLimits';
import { parameterHint } from './parameterHints';

/**
 * The refusal of the first key the op does not accept, in the op object's own
 * key order, else of the first text longer than its limit; undefined when the
 * op passes. Keys are judged by name only, and an op the registry lacks
 * passes: the dispatch refuses it.
 */
export function validateOpParameters(op: Op): string | undefined {
  const name = opName(op);
  const entry = opRegistryEntry(name);
  if (!entry) return undefined;
  const accepted = new Set(entry.parameters);
  for (const key of Object.keys(op)) {
    if (key === 'op' || accepted.has(key)) continue;
    const hint = parameterHint(name, key);
    if (hint !== undefined) return `unknown parameter '${key}' for op '${name}' \u2014 ${hint}`;
    const message = `unknown parameter '${key}' for op '${name}'. Accepted: ${entry.parameters.join(', ')}`;
    const others = opsAcceptingParameter(key);
    return others.length > 0 ? `${message} ('${key}' is accepted by: ${others.join(', ')})` : message;
  }
  return opTextLengthProblem(op);
}
