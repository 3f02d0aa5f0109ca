import { attachmentDataUrl, maxAttachmentsPerMessage, type ImageAttachment } from './imageAttachment';

/** The input of one Codex turn: the text first, then the images as data URLs. */
export function codexTurnInput(text: string, attachments: readonly ImageAttachment[]): unknown[] {
  return [
    { type: 'text', text, text_elements: [] },
    ...attachments
      .slice(0, maxAttachmentsPerMessage)
      .map((attachment) => ({ type: 'image', url: attachmentDataUrl(attachment) })),
  ];
}
