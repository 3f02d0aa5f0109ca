import { maxAttachmentsPerMessage, type ImageAttachment } from './imageAttachment';

export const attachableTypes: readonly ImageAttachment['mediaType'][] = ['image/png', 'image/jpeg', 'image/webp', 'image/gif'];
export const maxAttachmentBytes = 5 * 1024 * 1024;

export type AttachmentNote = 'agent.attachUnsupported' | 'agent.attachTooLarge' | 'agent.attachLimit';

/**
 * Which of the offered files join the message: the four picture types, each at most 5 MiB, while
 * places are left. The note names the last problem, or is null when every file was taken.
 */
export function admitAttachmentFiles<File extends { readonly type: string; readonly size: number }>(
  files: readonly File[],
  pendingCount: number,
): { accepted: File[]; note: AttachmentNote | null } {
  const accepted: File[] = [];
  let note: AttachmentNote | null = null;
  for (const file of files) {
    if (!(attachableTypes as readonly string[]).includes(file.type)) note = 'agent.attachUnsupported';
    else if (file.size > maxAttachmentBytes) note = 'agent.attachTooLarge';
    else if (maxAttachmentsPerMessage - pendingCount - accepted.length <= 0) note = 'agent.attachLimit';
    else accepted.push(file);
  }
  return { accepted, note };
}

/** An attachment from a file read as a data URL; null when the URL is not a base64 picture of an accepted type. */
export function attachmentFromDataUrl(dataUrl: string): ImageAttachment | null {
  const match = /^data:([^;,]+);base64,(.*)$/s.exec(dataUrl);
  if (match === null) return null;
  const mediaType = attachableTypes.find((type) => type === match[1]);
  return mediaType === undefined ? null : { mediaType, base64: match[2] };
}
