import { readClipboardImage } from '../editor/hostClipboardPicture';
import { encodePng } from '../io/encodePng';
import { pathBaseName } from '../io/documentPath';
import type { ShellPort } from '../shell';
import type { ImageAttachment } from './imageAttachment';

const typesByExtension: Readonly<Record<string, ImageAttachment['mediaType']>> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  webp: 'image/webp',
  gif: 'image/gif',
};

/** The picture type a file's extension names; any other extension gives a type the panel refuses. */
export function attachmentTypeOfName(name: string): string {
  const dot = name.lastIndexOf('.');
  return (dot < 0 ? undefined : typesByExtension[name.slice(dot + 1).toLowerCase()]) ?? 'application/octet-stream';
}

async function copiedImageFile(port: ShellPort): Promise<File | null> {
  let status: { kind?: unknown; path?: unknown };
  try {
    status = ((await port.invoke('clipboard_file_status')) ?? {}) as typeof status;
  } catch {
    return null;
  }
  if (status.kind !== 'image' || typeof status.path !== 'string') return null;
  try {
    const bytes = await port.invoke('plugin:fs|read_file', { path: status.path });
    if (!(bytes instanceof Uint8Array)) return null;
    const name = pathBaseName(status.path);
    return new File([bytes as Uint8Array<ArrayBuffer>], name, { type: attachmentTypeOfName(name) });
  } catch {
    return null;
  }
}

async function clipboardPictureFile(port: ShellPort): Promise<File | null> {
  try {
    const picture = await readClipboardImage(port);
    if (picture.kind !== 'rgba') return null;
    const png = encodePng(picture.rgba, picture.width, picture.height);
    return new File([png as Uint8Array<ArrayBuffer>], 'clipboard.png', { type: 'image/png' });
  } catch {
    return null;
  }
}

/**
 * What a paste into the agent's message field attaches: a copied picture file as it is, else the
 * clipboard's own picture as "clipboard.png"; null when there is neither, so that the clipboard's
 * text is pasted instead.
 */
export async function clipboardAttachment(port: ShellPort): Promise<File | null> {
  return (await copiedImageFile(port)) ?? (await clipboardPictureFile(port));
}
