import { describe, expect, it } from 'vitest';
import { claudeUserLine } from './claudeUserLine';
import { attachmentDataUrl, type ImageAttachment } from './imageAttachment';

const png: ImageAttachment = { mediaType: 'image/png', base64: 'iVBORw0KGgo=' };
const gif: ImageAttachment = { mediaType: 'image/gif', base64: 'R0lGODlh' };

describe('claudeUserLine', () => {
  it('puts the images ahead of the text, in the order given', () => {
    expect(claudeUserLine('Match this palette', [png, gif])).toBe(
      '{"type":"user","message":{"role":"user","content":[' +
        '{"type":"image","source":{"type":"base64","media_type":"image/png","data":"iVBORw0KGgo="}},' +
        '{"type":"image","source":{"type":"base64","media_type":"image/gif","data":"R0lGODlh"}},' +
        '{"type":"text","text":"Match this palette"}]}}',
    );
  });

  it('stays one line whatever the text holds, and sends at most four images', () => {
    const text = 'line one\nline "two"\r\n\ttab \\ and \u0001';
    const line = claudeUserLine(text, [png, gif, png, gif, png, gif]);
    expect(line).not.toMatch(/[\n\r]/);
    const content = JSON.parse(line).message.content;
    expect(content).toHaveLength(5);
    expect(content[4]).toEqual({ type: 'text', text });
  });
});

describe('attachmentDataUrl', () => {
  it('names the media type and carries the bytes as they are', () => {
    expect(attachmentDataUrl({ mediaType: 'image/webp', base64: 'UklGRg==' })).toBe('data:image/webp;base64,UklGRg==');
  });
});
