/** A successful op: the count its family defines, plus the id of what it made or addressed. */
export type OpSuccess = { ok: true; changed: number } & { [field: string]: unknown };

export interface OpFailureResult {
  ok: false;
  error: string;
}

export type OpResult = OpSuccess | OpFailureResult;

/** The result of an op that did not run; every refusal is made here. */
export function opFailure(message: string): OpFailureResult {
  return { ok: false, error: message };
}
