import { maxAttachmentsPerMessage, type ImageAttachment } from './imageAttachment';

/** The stream-JSON line that gives Claude Code a user message with its images ahead of the text. */
export function claudeUserLine(text: string, attachments: readonly ImageAttachment[]): string {
  const images = attachments.slice(0, maxAttachmentsPerMessage).map((attachment) => ({
    type: 'image',
    source: { type: 'base64', media_type: attachment.mediaType, data: attachment.base64 },
  }));
  return JSON.stringify({ type: 'user', message: { role: 'user', content: [...images, { type: 'text', text }] } });
}
