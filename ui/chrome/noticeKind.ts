/** How a notice in the status bar reads: plain information or a refusal. */
export type NoticeKind = 'info' | 'error';
