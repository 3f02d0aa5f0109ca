/**
 * How a file action ended. A dialog the user closed and an action that failed must never look alike:
 * a failed save that reads as "nothing happened" would leave the user believing the work is kept.
 */
export type FileOutcome<Value> =
  | { status: 'done'; value: Value }
  | { status: 'cancelled' }
  | { status: 'failed'; message: string };

export function fileDone<Value>(value: Value): FileOutcome<Value> {
  return { status: 'done', value };
}

export const fileCancelled: FileOutcome<never> = { status: 'cancelled' };

export function fileFailed(message: string): FileOutcome<never> {
  return { status: 'failed', message };
}
