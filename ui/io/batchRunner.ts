import { invoke } from '../shell';

/** What a batch run that this build cannot export reports. */
export const batchUnavailableMessage = 'batch export is not available in this build';

/**
 * Takes a batch run over when the application was started for one. This build cannot export
 * yet: it ends the run at once with a failure rather than leaving it waiting. Answers whether it
 * took a run over (false in windowed mode, outside the application, or when the question fails).
 */
export async function runBatch(): Promise<boolean> {
  let args: unknown;
  try {
    args = await invoke('batch_args');
  } catch {
    return false;
  }
  if (args === null || args === undefined) return false;
  try {
    await invoke('batch_finish', { code: 1, out: '', err: batchUnavailableMessage });
  } catch (error) {
    console.error('ending the batch run failed:', error);
  }
  return true;
}
