/**
 * The host rejects a command with one plain message. The web view hands it to
 * the page wrapped in an Error; callers get the bare text back.
 */
export function messageText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  if (reason && typeof reason === 'object' && 'message' in reason) {
    const message = (reason as { message: unknown }).message;
    if (typeof message === 'string') return message;
  }
  return String(reason);
}
