import { decodeForgivingBase64, encodeBase64 } from '../core/document/base64Bytes';

/*
 * Byte buffers cross the web view's message channel as base64 text: one string moves many times
 * faster than an array of numbers. Callers of the shell see only `Uint8Array`.
 */

/** The commands whose result is a byte buffer. */
const byteResultCommands: ReadonlySet<string> = new Set(['read_dropped_file', 'plugin:fs|read_file', 'plugin:image|rgba']);

/** The arguments as the host takes them: every `Uint8Array` value becomes base64 text. */
export function encodeByteArguments(args: Record<string, unknown>): Record<string, unknown> {
  let encoded: Record<string, unknown> | undefined;
  for (const [key, value] of Object.entries(args)) {
    if (!(value instanceof Uint8Array)) continue;
    encoded ??= { ...args };
    encoded[key] = encodeBase64(value);
  }
  return encoded ?? args;
}

/** A command's result as the caller takes it: the bytes of a byte-result command's base64 text. */
export function decodeByteResult(cmd: string, result: unknown): unknown {
  if (!byteResultCommands.has(cmd)) return result;
  const bytes = typeof result === 'string' ? decodeForgivingBase64(result) : null;
  if (bytes === null) throw `${cmd} answered something other than base64 text`;
  return bytes;
}
