/** An image the user attached to a message, carried as the file's bytes in standard base64. */
export interface ImageAttachment {
  readonly mediaType: 'image/png' | 'image/jpeg' | 'image/webp' | 'image/gif';
  readonly base64: string;
}

/** Both agent programs take at most this many images with one message; later ones are left out. */
export const maxAttachmentsPerMessage = 4;

export function attachmentDataUrl(attachment: ImageAttachment): string {
  return `data:${attachment.mediaType};base64,${attachment.base64}`;
}
