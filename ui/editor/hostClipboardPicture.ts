import { documentTitle } from '../io/documentPath';
import type { ShellPort } from '../shell';
import type { ClipboardPicture } from './fileService';

interface ClipboardFileStatus {
  kind?: unknown;
  path?: unknown;
}

function wholeNumber(value: unknown, what: string): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 0) throw `${what} is not a size`;
  return value;
}

/** The system clipboard's picture as RGBA; the host's handle to it is closed in every case. */
export async function readClipboardImage(port: ShellPort): Promise<ClipboardPicture> {
  const rid = await port.invoke('plugin:clipboard|read_image');
  if (rid === null || rid === undefined) return { kind: 'none' };
  try {
    const size = (await port.invoke('plugin:image|size', { rid })) as { width?: unknown; height?: unknown };
    const width = wholeNumber(size.width, 'the clipboard picture width');
    const height = wholeNumber(size.height, 'the clipboard picture height');
    const rgba = await port.invoke('plugin:image|rgba', { rid });
    if (!(rgba instanceof Uint8Array) || rgba.length !== width * height * 4) throw 'the clipboard picture has the wrong size';
    return { kind: 'rgba', rgba, width, height };
  } finally {
    await port.invoke('plugin:resources|close', { rid });
  }
}

/**
 * The picture to paste inside the application: a copied picture file wins (the host has granted
 * its path), a copied file of another kind means there is nothing to paste, and otherwise the
 * clipboard's own picture, if any.
 */
export async function readHostClipboardPicture(port: ShellPort): Promise<ClipboardPicture> {
  const status = ((await port.invoke('clipboard_file_status')) ?? {}) as ClipboardFileStatus;
  if (status.kind === 'nonImage') return { kind: 'none' };
  if (status.kind === 'image' && typeof status.path === 'string') {
    const bytes = await port.invoke('plugin:fs|read_file', { path: status.path });
    if (!(bytes instanceof Uint8Array)) throw 'reading the copied file answered something other than bytes';
    return { kind: 'file', bytes, name: documentTitle(status.path) };
  }
  return readClipboardImage(port);
}
