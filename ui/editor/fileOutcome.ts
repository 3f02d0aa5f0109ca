import { messageText } from '../shell/messageText';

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

/**
 * Runs one file action; whatever it throws is logged as one line under `logText` and becomes a
 * failed outcome with the message.
 */
export async function attemptFileAction<Value>(
  logText: string,
  action: () => Promise<FileOutcome<Value>>,
): Promise<FileOutcome<Value>> {
  try {
    return await action();
  } catch (error) {
    const message = messageText(error);
    console.error(logText, message);
    return fileFailed(message);
  }
}
